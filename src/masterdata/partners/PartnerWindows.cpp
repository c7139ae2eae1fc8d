/*
 * Builds the partner list windows and their edit window from a PartnerTable description, plus a
 * masked date box and the registration of each list type with the openers. PartnerList adds print
 * tools chosen by the description, hides money columns and applies data rights when shown, and
 * hands deletions and line picks to its PartnerBook. PartnerEdit lays out one widget per Box and
 * reads and writes them as a PartnerForm keyed by column; loading, saving and resets for a new
 * record go through its own PartnerBook. Its event filter turns focus loss, Enter, arrow keys and
 * double clicks on boxes into checks, focus moves, the date picker and mail.
 */
#include "masterdata/partners/PartnerWindows.h"

#include "app/DataModule.h"
#include "app/Dialogs.h"
#include "app/Openers.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/picture/Picture.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Openers.h"
#include "masterdata/frame/PictureFiles.h"
#include "masterdata/partners/PartnerPrints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata::partners {

namespace {

// Wraps QString::fromUtf8 for the Chinese captions and tooltips below.
QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

// ---------------------------------------------------------------- list

PartnerList::PartnerList(app::Tfrdm& dm, const PartnerTable& table, QWidget* parent)
    : MasterList(dm, table.list, parent), t_(table), book_(dm, table) {
    // The tools follow t_.prints: account tables get ToolButton4 for the month table and
    // ToolButton5 for the year table, departments and Disabled get a single ToolButton5 "打印", and
    // None adds no print tool.
    QList<ListTool> prints;
    switch (t_.prints) {
    case ListPrints::AccountTables:
        prints = {{QStringLiteral("ToolButton4"), S("月结表"), [this] { monthClick(); }},
                  {QStringLiteral("ToolButton5"), S("年结表"), [this] { yearClick(); }}};
        break;
    case ListPrints::Departments:
    // Disabled shares the department caption and slot, but printClick acts only for Departments,
    // and the button is disabled right after addStandardTools.
    case ListPrints::Disabled: prints = {{QStringLiteral("ToolButton5"), S("打印"), [this] { printClick(); }}}; break;
    case ListPrints::None: break;
    }
    addStandardTools(prints, true, t_.exitCaption);
    // The employee list's "打印" has no print behind it.
    if (t_.prints == ListPrints::Disabled) tool(QStringLiteral("ToolButton5"))->setEnabled(false);
    tool(QStringLiteral("ToolButton6"))->setToolTip(S("按选定列进行模糊查找"));
    ComboBox1->setToolTip(S("选定列名"));
    Edit1->setToolTip(S("输入查找内容"));
    // When the description asks for it, choosing another search column empties the search text, so
    // an old value is not searched under the new column.
    if (t_.optionChangeClearsText) connect(ComboBox1, &QComboBox::currentTextChanged, Edit1, &QLineEdit::clear);
    // The filter lets a double click on the search box open the date picker (see eventFilter).
    Edit1->installEventFilter(this);
}

// The table's holdsCaller flag is passed on, so MasterList decides from the description how the
// picker is tied to its caller.
void PartnerList::showAsPicker(PartnerList* list, QWidget* caller, int code) {
    MasterList::openPicker(caller, list, code, list->partner().holdsCaller);
}

void PartnerList::formShow() {
    // Without accounting switched on, tables flagged accountingHidesMoney lose their money columns
    // and both report tools, before data rights are applied.
    if (t_.accountingHidesMoney && !book_.accountingOn()) {
        for (int c : t_.moneyColumns) DBGrid1->setColumnHidden(c, true);
        setToolVisible(QStringLiteral("ToolButton4"), false);
        setToolVisible(QStringLiteral("ToolButton5"), false);
    }
    // Data rights are checked only when the table names a view right (viewRight > 0); a failed
    // check throws kit::Abort, so the first search below never runs.
    if (t_.viewRight > 0 &&
        !applyDataRights(t_.viewRight, t_.changeRight, t_.printRight, t_.moneyColumns,
                         {QStringLiteral("ToolButton4"), QStringLiteral("ToolButton5")}))
        throw kit::Abort();
    // The first search runs last, after columns, tools and rights are settled.
    if (t_.searchOnShow) search();
}

// Deletion goes through the book, not through MasterList.
void PartnerList::deleteClick() { book_.removeCurrent(); }

void PartnerList::monthClick() { runAccountTable(dm(), t_, AccountRun::Month, this); }
void PartnerList::yearClick() { runAccountTable(dm(), t_, AccountRun::Year, this); }

// Only the department list prints; for Disabled the button is already disabled, so nothing runs.
void PartnerList::printClick() {
    if (t_.prints == ListPrints::Departments) runDepartmentList(dm(), this);
}

// The editor is given this list, so PartnerEdit builds its own book on the same table that
// partner() returns.
QWidget* PartnerList::createEditor() { return new PartnerEdit(dm(), this); }

// Codes listed in lineCodes are written by the book as line picks; any other code takes the
// MasterList default, and the result comes from whichever one handled it.
bool PartnerList::writePick(int code) {
    if (t_.lineCodes.contains(code)) return book_.writeLinePick(code);
    return MasterList::writePick(code);
}

// A row chosen with no caller opens the editor only for tables with editsWithoutCaller.
void PartnerList::selectWithoutCaller() {
    if (t_.editsWithoutCaller) modifyClick();
}

bool PartnerList::eventFilter(QObject* o, QEvent* e) {
    // Only a double click on Edit1 is handled here; returning false lets the line edit still
    // receive the event.
    if (o == Edit1 && e->type() == QEvent::MouseButtonDblClick) {
        // A date column's search text comes from the date picker.
        const SearchOption* opt = findOption(t_.list.searchOptions, ComboBox1->currentText().trimmed());
        // The option is looked up by the trimmed column name; with no matching option, or a column
        // that is not a date, nothing happens, and the picker starts from an empty date.
        if (opt && opt->match == Match::Date) run([this] { app::pickDateInto(Edit1, QString()); });
        return false;
    }
    return MasterList::eventFilter(o, e);
}

// ---------------------------------------------------------------- date box

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
    const QString sep(kit::db::Formats::dateSeparator());
    // With "-" as separator the mask is "0000-99-99; ": the year needs four digits, month and day
    // take digits or blanks, and blank positions show as spaces.
    setInputMask(QStringLiteral("0000") + sep + QStringLiteral("99") + sep + QStringLiteral("99; "));
}

// Strips the mask's blank characters, so a partly typed month or day loses its spaces; a blank box
// gives an empty string.
QString DateBox::dateText() const { return isBlank() ? QString() : QString(text()).remove(QLatin1Char(' ')); }

void DateBox::setDateText(const QString& t) { setText(t); }

bool DateBox::isBlank() const { return isBlankDate(text()); }

// Returns false when no picker exists or the dialog is cancelled; the box keeps its text in both
// cases.
bool DateBox::pickDate() {
    app::Tfrpickdate* picker = app::frpickdate();
    if (!picker) return false;
    QDate start = QDate::currentDate();
    // A blank box starts the picker at today, otherwise at the parsed date; text that does not
    // parse throws ConvertError quoting displayText before the picker opens.
    if (!isBlank()) {
        std::optional<QDate> d = kit::db::Formats::parseDate(dateText());
        if (!d) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(displayText()));
        start = *d;
    }
    picker->setPickedDate(start);
    if (picker->exec() != QDialog::Accepted) return false;
    setText(dateBoxText(picker->pickedDate()));
    return true;
}

// ---------------------------------------------------------------- edit window

PartnerEdit::PartnerEdit(app::Tfrdm& dm, PartnerList* list, QWidget* parent)
    : MasterEdit(list, list->partner().editClass, list->partner().editCaption, parent), dm_(dm), t_(list->partner()),
      book_(dm, list->partner()) {
    // build runs in the constructor, so boxes_ and labels_ are filled before any showRecord.
    build();
}

void PartnerEdit::build() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // The validators are shared by every box of a kind and owned by the window; they limit typing
    // to digits, to digits and dashes, or to digits and dots (several dots still pass).
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto* phone = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), this);
    auto* decimal = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    int row = 0, column = 0;
    for (const Box& b : t_.boxes) {
        QWidget* w = nullptr;
        switch (b.kind) {
        case BoxKind::Memo: {
            auto* m = new QPlainTextEdit(this);
            m->setTabChangesFocus(true);
            // Memo1 gets 70 px and any other memo 90 px.
            m->setFixedHeight(b.name == QStringLiteral("Memo1") ? 70 : 90);
            w = m;
            break;
        }
        case BoxKind::Choice:
        case BoxKind::Country:
        case BoxKind::Currency: {
            auto* c = new QComboBox(this);
            // With NoInsert, typed text stays in the edit line but is never added to the item
            // list; the edit line is filtered as well because keys and focus go to it rather than
            // to the combo.
            c->setEditable(true);
            c->addItems(b.items);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->lineEdit()->installEventFilter(this);
            // Choosing a currency from the list refreshes the rate only when the table has an
            // sprate box.
            if (b.kind == BoxKind::Currency && t_.boxOf(QStringLiteral("sprate")))
                connect(c, &QComboBox::activated, this, [this] { run([this] { currencyChosen(); }); });
            w = c;
            break;
        }
        case BoxKind::Date: w = new DateBox(this); break;
        default: {
            auto* e = new QLineEdit(this);
            // Digits and Whole share the digits validator; Balance boxes are read-only, and
            // setLocked skips them so they stay that way.
            if (b.kind == BoxKind::Digits || b.kind == BoxKind::Whole) e->setValidator(digits);
            else if (b.kind == BoxKind::Phone) e->setValidator(phone);
            else if (b.kind == BoxKind::Decimal) e->setValidator(decimal);
            if (b.kind == BoxKind::Balance) e->setReadOnly(true);
            w = e;
            break;
        }
        }
        // The object name is the key for box(), label(), t_.box() and the enter order, so it must
        // equal the Box name.
        w->setObjectName(b.name);
        w->setAccessibleName(b.label.simplified());
        // Every box stops at the width of the column it is stored in (memos, numbers and dates
        // have none); a box padded when left takes a longer text and keeps its last characters.
        if (b.padTo == 0) kit::ui::limitToColumn(w, dm_.ADOCon, t_.list.table, b.column);
        // Every box's events pass through eventFilter, which turns them into leave and enter
        // calls, focus moves and pickers.
        w->installEventFilter(this);
        auto* l = new QLabel(b.label, this);
        l->setBuddy(w);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes_.insert(b.name, w);
        labels_.insert(b.name, l);
        QWidget* cell = w;
        // A wrapper widget is built only when the box has a suffix label or is a date box that
        // gets the "…" button; otherwise the box itself goes into the grid.
        if (!b.suffix.isEmpty() || (t_.lockCheck && b.kind == BoxKind::Date)) {
            cell = new QWidget(this);
            auto* h = new QHBoxLayout(cell);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(w, 1);
            if (b.kind == BoxKind::Date && t_.lockCheck) {
                SpeedButton1 = new QToolButton(cell);
                SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
                SpeedButton1->setText(S("…"));
                SpeedButton1->setAccessibleName(b.label);
                // This branch runs only for BoxKind::Date, which built a DateBox above.
                auto* date = static_cast<DateBox*>(w);
                connect(SpeedButton1, &QToolButton::clicked, this, [this, date] { run([date] { date->pickDate(); }); });
                h->addWidget(SpeedButton1);
            }
            if (!b.suffix.isEmpty()) h->addWidget(new QLabel(b.suffix, cell));
        }
        // Hidden boxes are still created and kept in boxes_, so form() and setForm() still read
        // and write their columns; they just take no grid cell.
        if (b.hidden) {
            w->hide();
            l->hide();
            continue;
        }
        // A memo takes a whole row across grid columns 1–3, and a half-filled row is closed first:
        // after one ordinary box on row 0, the memo goes to row 1 and the next box starts row 2 at
        // column 0.
        if (b.kind == BoxKind::Memo) {
            if (column != 0) ++row;
            grid->addWidget(l, row, 0);
            grid->addWidget(cell, row, 1, 1, 3);
            ++row;
            column = 0;
            continue;
        }
        // Ordinary boxes fill two label and field pairs per row, using grid columns 0–1 or 2–3;
        // with no memo before it, the third box lands on row 1 in grid columns 0 and 1.
        grid->addWidget(l, row, column * 2);
        grid->addWidget(cell, row, column * 2 + 1);
        if (++column == 2) {
            column = 0;
            ++row;
        }
    }
    if (column != 0) ++row;

    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    // Image1 starts hidden; showPhoto shows it only for a loaded image.
    if (t_.photo) {
        auto* side = new QVBoxLayout;
        Image1 = new QLabel(this);
        Image1->setObjectName(QStringLiteral("Image1"));
        Image1->setFixedSize(80, 100);
        Image1->setScaledContents(true);
        Image1->setFrameShape(QFrame::Box);
        Image1->hide();
        Button4 = new QPushButton(S("相片"), this);
        Button4->setObjectName(QStringLiteral("Button4"));
        connect(Button4, &QPushButton::clicked, this, [this] { run([this] { photoClick(); }); });
        side->addWidget(Image1);
        side->addWidget(Button4);
        side->addStretch(1);
        body->addLayout(side);
    }

    auto* checks = new QHBoxLayout;
    if (t_.lockCheck) {
        CheckBox1 = new QCheckBox(S("修改"), this);
        CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
        connect(CheckBox1, &QCheckBox::clicked, this, [this] { run([this] { lockClick(); }); });
        checks->addWidget(CheckBox1);
    }
    if (!t_.copyCaption.isEmpty()) {
        CheckBox2 = new QCheckBox(t_.copyCaption, this);
        CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
        checks->addWidget(CheckBox2);
    }
    if (t_.mailLink) {
        Button3 = new QPushButton(S("发E-mail"), this);
        Button3->setObjectName(QStringLiteral("Button3"));
        connect(Button3, &QPushButton::clicked, this, [this] { run([this] { mailClick(); }); });
        checks->addWidget(Button3);
    }
    checks->addStretch(1);

    if (t_.stepButtons) {
        // 保存 Bpost, 添加 Bappend, 上移 Button2, 下移 Button1, 返回 Button3.
        Button1->setObjectName(QStringLiteral("Bpost"));
        Button2->setObjectName(QStringLiteral("Bappend"));
        Button2->setText(S("添加"));
        Button5->setObjectName(QStringLiteral("Button3"));
        BitBtn3->setObjectName(QStringLiteral("Button2"));
        BitBtn4->setObjectName(QStringLiteral("Button1"));
        for (QToolButton* b : {BitBtn3, BitBtn4}) {
            b->setText(b == BitBtn3 ? S("上移") : S("下移"));
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        BitBtn1->hide();
        BitBtn2->hide();
    }

    auto* v = new QVBoxLayout(this);
    if (!t_.heading.isEmpty()) {
        auto* group = new QGroupBox(t_.heading, this);
        group->setObjectName(QStringLiteral("GroupBox1"));
        group->setLayout(body);
        v->addWidget(group);
    } else {
        v->addLayout(body);
    }
    v->addLayout(checks);
    v->addLayout(buttonRow());
    setMinimumWidth(t_.photo ? 720 : 620);
}

// Maps a database column to its widget through the description; returns nullptr when the table has
// no box for that column.
QWidget* PartnerEdit::boxOf(const QString& column) const {
    const Box* b = t_.boxOf(column);
    return b ? box(b->name) : nullptr;
}

PartnerForm PartnerEdit::form() const {
    PartnerForm f;
    for (const Box& b : t_.boxes) {
        // DateBox is tested before QLineEdit, which it derives from, so date columns store the
        // text without the mask's blanks.
        QWidget* w = box(b.name);
        if (auto* d = qobject_cast<DateBox*>(w)) f.insert(b.column, d->dateText());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) f.insert(b.column, e->text());
        else if (auto* c = qobject_cast<QComboBox*>(w)) f.insert(b.column, c->currentText());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) f.insert(b.column, m->toPlainText());
    }
    return f;
}

// Columns missing from f come back as empty strings; date boxes take the QLineEdit branch and
// receive the raw text.
void PartnerEdit::setForm(const PartnerForm& f) {
    for (const Box& b : t_.boxes) {
        QWidget* w = box(b.name);
        const QString v = f.value(b.column);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(v);
        else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(v);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(v);
    }
    // Records the loaded currency so that leave() only looks up the rate again once the user
    // changes it.
    currency_ = f.value(QStringLiteral("hbzl")).trimmed();
}

// Refills the country and currency combos from the book on each showRecord, and puts the typed
// text back because clear() would wipe it.
void PartnerEdit::fillLists() {
    for (const Box& b : t_.boxes) {
        if (b.kind != BoxKind::Country && b.kind != BoxKind::Currency) continue;
        auto* c = static_cast<QComboBox*>(box(b.name));
        const QString keep = c->currentText();
        c->clear();
        c->addItems(b.kind == BoxKind::Country ? book_.countries() : book_.currencies());
        c->setEditText(keep);
    }
}

// Locking makes line edits and memos read-only but disables date boxes, combos and other widgets;
// Balance boxes are skipped because they are always read-only.
void PartnerEdit::setLocked(bool locked) {
    for (const Box& b : t_.boxes) {
        QWidget* w = box(b.name);
        if (b.kind == BoxKind::Balance) continue;
        if (auto* d = qobject_cast<DateBox*>(w)) d->setEnabled(!locked);
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(locked);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(locked);
        else w->setEnabled(!locked);
    }
    if (SpeedButton1) SpeedButton1->setEnabled(!locked);
}

// A ticked "修改" unlocks the boxes; an unticked one locks them.
void PartnerEdit::lockClick() { setLocked(!CheckBox1->isChecked()); }

// A missing or null image clears and hides the photo; windows without a photo have no Image1, and
// the call does nothing there.
void PartnerEdit::showPhoto(const std::optional<QImage>& img) {
    if (!Image1) return;
    if (!img || img->isNull()) {
        Image1->clear();
        Image1->hide();
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(*img));
    Image1->show();
}

void PartnerEdit::focusColumn(const QString& column) {
    if (QWidget* w = boxOf(column)) w->setFocus();
}

// Balance boxes and their labels show only when the book reports showsBalance, and photo_ is
// cleared so a photo chosen for the previous record is not saved with this one.
void PartnerEdit::showRecord() {
    fillLists();
    const bool balance = book_.showsBalance();
    for (const Box& b : t_.boxes)
        if (b.kind == BoxKind::Balance) {
            box(b.name)->setVisible(balance);
            label(b.name)->setVisible(balance);
        }
    photo_.clear();
    // Add mode loads the book's defaults, unlocked and without a photo, with focus on the addFocus
    // box; otherwise the current row is loaded, locked when there is a "修改" box, with the photo
    // read from photoFolder by the record's id.
    if (addMode()) {
        setForm(book_.addDefaults());
        if (CheckBox1) CheckBox1->setChecked(true);
        setLocked(false);
        showPhoto(std::nullopt);
        if (QWidget* w = box(t_.addFocus)) w->setFocus();
    } else {
        const PartnerForm f = book_.fromCurrent();
        setForm(f);
        if (CheckBox1) {
            CheckBox1->setChecked(false);
            setLocked(true);
        }
        if (t_.photo) showPhoto(pictures::loadPictureFile(photoFolder(), f.value(QStringLiteral("id"))));
        focusColumn(QStringLiteral("id"));
    }
}

// The book checks and saves the form together with the chosen photo; a focus column in its result
// points at the box to fix, and after a save the photo is dropped so it is not written again.
void PartnerEdit::saveClick() {
    const SaveResult r = book_.save(form(), photo_);
    if (!r.focus.isEmpty()) focusColumn(r.focus);
    if (r.saved) {
        photo_.clear();
        Button2->setFocus();
    }
}

void PartnerEdit::newClick() {
    // Sets the shared recordEditMode before the form is reset for a new record.
    app::state().recordEditMode = QStringLiteral("T");
    PartnerForm f = form();
    // resetForNew edits f in place; a window without CheckBox2 counts as unticked, so nothing is
    // copied from the previous record.
    book_.resetForNew(f, CheckBox2 && CheckBox2->isChecked());
    setForm(f);
    photo_.clear();
    showPhoto(std::nullopt);
    if (CheckBox1) {
        CheckBox1->setChecked(true);
        setLocked(false);
    }
    if (QWidget* w = box(t_.addFocus)) w->setFocus();
}

void PartnerEdit::mailClick() { mailTo(form().value(QStringLiteral("email"))); }

// A file refused by type, or one that does not load as a picture, only warns; only an accepted
// file becomes photo_, which the next saveClick stores.
bool PartnerEdit::choosePhoto(const QString& file) {
    if (auto refusal = photoTypeRefusal(file)) {
        kit::ui::warning(*refusal);
        return false;
    }
    std::optional<QImage> img = kit::loadPicture(file);
    if (!img) {
        kit::ui::warning(file + S("文件不是JPG格式图片,请转为JPG格式"));
        return false;
    }
    photo_ = file;
    showPhoto(img);
    return true;
}

void PartnerEdit::photoClick() {
    auto file = kit::ui::prompter().openFile(S("相片"), QString(), S("JPG 图片 (*.jpg *.JPG);;所有文件 (*)"));
    // A cancelled dialog or an empty path keeps the current photo.
    if (!file || file->isEmpty()) return;
    choosePhoto(*file);
}

// Does nothing unless both an hbzl combo and an sprate line edit exist.
void PartnerEdit::currencyChosen() {
    auto* c = qobject_cast<QComboBox*>(boxOf(QStringLiteral("hbzl")));
    auto* rate = qobject_cast<QLineEdit*>(boxOf(QStringLiteral("sprate")));
    if (!c || !rate) return;
    // currency_ is updated before the lookup, so an unknown currency warns once and is not looked
    // up again on the next leave.
    currency_ = c->currentText().trimmed();
    std::optional<double> r = book_.rateOf(currency_);
    if (!r) {
        kit::ui::warning(S("查无此货币名,请重新录入！"));
        return;
    }
    // The rate is shown with two decimals, so 6.8 is written as "6.80".
    rate->setText(QString::number(*r, 'f', 2));
}

void PartnerEdit::leave(QWidget* w) {
    const QString name = w->objectName();
    const Box* b = t_.box(name);
    if (!b) return;
    if (auto* d = qobject_cast<DateBox*>(w)) {
        // Hidden or disabled date boxes are not checked; a blank box is valid unless required, and
        // any other text must parse as a date.
        if (b->hidden || !d->isEnabled()) return;
        const bool valid = d->isBlank() ? !b->required : kit::db::Formats::parseDate(d->dateText()).has_value();
        if (!valid) {
            kit::ui::warning(d->displayText() + S("是无效日期!"));
            // The focus is sent back through a zero timer so it runs after the current focus
            // change has finished.
            QTimer::singleShot(0, d, [d] { d->setFocus(); });
        }
        return;
    }
    if (b->numeric()) {
        auto* e = static_cast<QLineEdit*>(w);
        // A numeric box left empty becomes "0".
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    } else if (b->padTo > 0) {
        auto* e = static_cast<QLineEdit*>(w);
        // Trims, pads on the left with zeros and keeps the last padTo characters: with padTo 4,
        // "12" becomes "0012" and "123456" becomes "3456".
        e->setText(e->text().trimmed().rightJustified(b->padTo, QLatin1Char('0')).right(b->padTo));
    } else if (t_.mailLink && b->column == QStringLiteral("email")) {
        const QString text = static_cast<QLineEdit*>(w)->text();
        // A blank e-mail box is not checked.
        if (!text.trimmed().isEmpty() && !app::isValidEmail(text)) kit::ui::warning(S("Email格式无效!"));
    } else if (b->kind == BoxKind::Currency) {
        auto* c = static_cast<QComboBox*>(w);
        // The rate is looked up only when the text differs from currency_, so leaving an unchanged
        // box neither queries nor warns.
        if (c->currentText().trimmed() != currency_) currencyChosen();
    }
}

// Moves to the first later box in enterOrder that exists, is enabled and is not hidden, and
// otherwise to the enterEnd widget: with order A, B, C and B disabled, Enter on A goes to C, and
// Enter on C goes to enterEnd.
void PartnerEdit::enter(QWidget* w) {
    int i = t_.enterOrder.indexOf(w->objectName());
    QWidget* next = nullptr;
    while (!next && ++i < t_.enterOrder.size()) {
        QWidget* c = box(t_.enterOrder[i]);
        if (c && c->isEnabled() && !t_.box(t_.enterOrder[i])->hidden) next = c;
    }
    if (!next) next = findChild<QWidget*>(t_.enterEnd);
    if (next) next->setFocus(Qt::TabFocusReason);
}

bool PartnerEdit::eventFilter(QObject* o, QEvent* e) {
    // A combo's edit line is mapped to its combo, so its keys and focus loss count as the combo
    // box's own.
    QWidget* w = qobject_cast<QWidget*>(o);
    // A combo box's line edit stands for its combo box.
    if (auto* le = qobject_cast<QLineEdit*>(o))
        if (auto* c = qobject_cast<QComboBox*>(le->parentWidget())) w = c;
    // Widgets that are not described boxes take the default handling.
    if (!w || !t_.box(w->objectName())) return MasterEdit::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusOut: {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // A message box, a combo box's list or another window taking the focus is no leave.
        if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason ||
            why == Qt::ShortcutFocusReason || why == Qt::OtherFocusReason)
            run([this, w] { leave(w); });
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Return and Enter are consumed only for boxes listed in enterOrder.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && t_.enterOrder.contains(w->objectName())) {
            run([this, w] { enter(w); });
            return true;
        }
        // Up and Down move the focus like Tab and Shift+Tab only on line edits, date boxes
        // included; combos (mapped above) and memos keep their arrow keys.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && qobject_cast<QLineEdit*>(w)) {
            focusNextPrevChild(k->key() == Qt::Key_Down);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (auto* d = qobject_cast<DateBox*>(w)) {
            // A double click on a date box is always consumed, but the picker opens only when the
            // box is enabled.
            if (d->isEnabled()) run([d] { d->pickDate(); });
            return true;
        }
        if (t_.mailLink && w == boxOf(QStringLiteral("email"))) {
            run([this] { mailClick(); });
            return true;
        }
        break;
    default: break;
    }
    return MasterEdit::eventFilter(o, e);
}

// ---------------------------------------------------------------- openers

void registerPartnerWindows() {
    // Registers each list type under its description's windowClass name.
    registerOpener<TFrcustomer>(customers().list.windowClass);
    registerOpener<TFrprovider>(suppliers().list.windowClass);
    registerOpener<TFrbank>(accounts().list.windowClass);
    registerOpener<TFremployee>(employees().list.windowClass);
    registerOpener<TFrbranch>(departments().list.windowClass);
}

} // namespace masterdata::partners
