/*
 * Entry form for one document of a family, driving a DocumentService for every change. The
 * constructor builds the tools, boxes, grid connections, popup menu and tab order from the
 * family's form settings. FormShow runs once, queued after the first show, and either creates a
 * new document or opens the one named by the app state's current key. Toolbar commands then run
 * inside command or commandGuarded and pass the boxes' HeaderInput to refresh, post and leave. The
 * flags refreshing_, leaving_, closing_ and posted_ hold back the queued refresh and the partner
 * look-up while a refresh, leave or close runs, or once the document is posted.
 */
#include "documents/EntryForm.h"

#include "app/DataModule.h"
#include "app/Dialogs.h"
#include "app/State.h"
#include "documents/Commands.h"
#include "documents/DocumentPrint.h"
#include "documents/Pickers.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Formats.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"
#include "kit/sys/Errors.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace documents {

namespace {
// Converts a UTF-8 literal, used for every Chinese caption and message.
QString S(const char* s) { return QString::fromUtf8(s); }

// The wait cursor for the length of a command.
struct WaitCursor {
    // Restored in the destructor, so an exception thrown by a command also restores the cursor.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

EntryForm::EntryForm(app::Tfrdm& dm, const Family& family, QWidget* parent) : DocumentForm(dm, family, false, parent) {
    buildTools(family.form.tools,
               {{QStringLiteral("ToolButton1"), S("  新增&A  "), QString(), Command::AddLine, {}, {}, {}},
                {QStringLiteral("ToolButton2"), S("删除&D"), QString(), Command::DeleteLine, {}, {}, {}},
                {QStringLiteral("ToolButton3"), S("刷新&R"), QString(), Command::Refresh, {}, {}, {}},
                {QStringLiteral("ToolButton4"), S("过帐&O"), QString(), Command::Post, {}, {}, {}},
                {QStringLiteral("ToolButton6"), S("作废&C"), S("抹帐"), Command::Void, {}, {}, {}},
                {QStringLiteral("ToolButton5"), S("打印&P"), QString(), Command::Print, {}, {}, {}},
                {QStringLiteral("ToolButton7"), S("退回&Q"), QString(), Command::Leave, {}, {}, {}}},
               [this](Command c) {
                   // Maps each command of a tool to its click handler; a command not listed here
                   // does nothing.
                   switch (c) {
                   case Command::AddLine: ToolButton1Click(); break;
                   case Command::DeleteLine: ToolButton2Click(); break;
                   case Command::Refresh: ToolButton3Click(); break;
                   case Command::Post: ToolButton4Click(); break;
                   case Command::Print: ToolButton5Click(); break;
                   case Command::Void: ToolButton6Click(); break;
                   case Command::Leave: ToolButton7Click(); break;
                   default: break;
                   }
               });

    // Only families with code entry get the item-code box; otherwise Edit12 stays null and later
    // code checks for it.
    if (family.item.codeEntry) {
        Edit12 = addBox(QStringLiteral("Edit12"), family.item.codeCaption, 3, 0, 15);
        Edit12->setToolTip(family.item.codeHint);
        // The code entered is kept in the line's item code: no longer than that column.
        kit::ui::limitToColumn(Edit12, dm_.ADOCon, family.lineTable, QStringLiteral("sphh"));
    }
    if (family.history.enabled) Edit11 = addBox(family.history.box, S("历史单号"), 3, 1, 10);
    // Edit10, the account box, is absent in some families, hence the null check.
    if (Edit10) {
        Edit10->setToolTip(QString());
        Edit10->setReadOnly(family.form.accountReadOnly);
    }
    StatusBar1->setText(!family.form.statusText.isEmpty()
                            ? family.form.statusText
                            : S("单击“新增或删除”按钮,则可在明细表中增加或删除行。") + QStringLiteral("    ") +
                                  S("双击明细表的某行,可选择商品资料"));

    DBGrid1->setDataset(&lineDataset());
    applyColumns(family.form.columns, true, {}, true);
    connect(SpeedButton1, &QToolButton::clicked, this, &EntryForm::Edit2DblClick);
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, &EntryForm::DBGrid1DblClick);
    connect(DBGrid1, &kit::ui::DbGrid::enterPressed, this, &EntryForm::gridEnter);
    // Enter in a cell being typed into writes it and then acts as Enter in the grid.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // SubmitModelCache is the hint for an edit committed by Enter. gridEnter is queued
                // so that it runs after the editor has closed and the value has been written.
                if (hint == QAbstractItemDelegate::SubmitModelCache) QTimer::singleShot(0, this, &EntryForm::gridEnter);
            });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                // The first current cell has an invalid previous index and starts no column-leave
                // refresh.
                if (prev.isValid() && cur.isValid()) columnLeft(prev.column(), cur.column());
            });
    if (family.form.gridPopup) {
        PopupMenu1 = new QMenu(this);
        PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGrid1, &QWidget::customContextMenuRequested, this, &EntryForm::showPopup);
        // Each action is named N_ plus its button's name; showPopup strips the two-character
        // prefix with mid(2) to test that button.
        const QList<QPair<const char*, const char*>> items = {{"新增", "ToolButton1"}, {"删除", "ToolButton2"},
                                                              {"刷新", "ToolButton3"}, {"过帐", "ToolButton4"},
                                                              {"打印", "ToolButton5"}, {"退回", "ToolButton7"}};
        for (const auto& i : items) {
            QAction* a = PopupMenu1->addAction(S(i.first));
            a->setObjectName(QStringLiteral("N_") + QString::fromLatin1(i.second));
            const QString button = QString::fromLatin1(i.second);
            connect(a, &QAction::triggered, this, [this, button] {
                // The action clicks its button only while the button is usable, so the button's
                // own handler does the work.
                if (toolUsable(button)) tool(button)->click();
            });
        }
    } else if (!family.form.itemPopup.isEmpty()) {
        // One item: the item list as picker, as a double click on the grid opens it.
        PopupMenu1 = new QMenu(this);
        PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        QAction* a = PopupMenu1->addAction(family.form.itemPopup);
        a->setObjectName(QStringLiteral("N3"));
        connect(a, &QAction::triggered, this, [this] {
            runCommand([this] {
                // The pick runs only when lineForPick finds a line with a number; lineForPick
                // refuses on an empty grid or the carried line.
                if (lineForPick()) pickItem();
            }, objectName());
        });
        DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGrid1, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    }

    // A date box of the family's own takes digits and "-" only.
    for (const auto& [b, e] : extraBoxes())
        if (b.kind == ExtraBox::Date)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), e));

    // Enter and the arrow keys in the boxes; double clicks; leaving the partner box.
    for (QLineEdit* e : boxes_) e->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    // Boxes the family lacks come back null and are removed. Example: the order A, B, A becomes A,
    // B, because the last A is found at index 0, which is before 2.
    QList<QWidget*> order = {Edit1, Edit2, Edit3, Edit4, Edit6, Edit9, box(QStringLiteral("Edit7")), box(QStringLiteral("Edit5")),
                             box(QStringLiteral("Edit8")), DBGrid1, Edit12, Edit11, box(QStringLiteral("Edit13")),
                             box(QStringLiteral("Edit14")), box(QStringLiteral("Edit15")), Edit16, ComboBox1, statusCombo, ComboBox2, Edit10,
                             box(QStringLiteral("Edit17"))};
    order.removeAll(nullptr);
    for (int i = order.size() - 1; i > 0; --i)
        if (order.indexOf(order[i]) < i) order.removeAt(i);   // a box listed twice keeps its first place
    // Chains each widget to the next, making Tab follow this list.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

HeaderInput EntryForm::input() const {
    HeaderInput in;
    in.partnerCode = Edit2->text();
    in.partnerName = Edit3->text();
    in.contact = Edit4->text();
    // A date that does not parse leaves in.date unset instead of failing.
    if (auto d = kit::db::Formats::parseDate(Edit6->text())) in.date = *d;
    in.remark = Edit9->text();
    in.employee = Edit16->text();
    if (ComboBox1) in.warehouse = ComboBox1->currentText();
    if (Edit10) in.account = Edit10->text();
    if (statusCombo) in.status = statusCombo->currentText();
    if (ComboBox2) in.currency = ComboBox2->currentText();
    for (const auto& [b, e] : extraBoxes()) {
        // Extra boxes that are not written, or have no field, give the service nothing.
        if (!b.written || b.field.isEmpty()) continue;
        const QString t = e->text().trimmed();
        if (b.kind == ExtraBox::Date) {
            // A box that holds no date is a conversion error: nothing is written.
            std::optional<QDate> d = t.isEmpty() ? std::nullopt : kit::db::Formats::parseDate(t);
            if (!t.isEmpty() && !d) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(e->text()));
            in.extra.append({b.field, d ? QVariant(*d) : QVariant()});
        } else {
            in.extra.append({b.field, e->text()});
        }
    }
    return in;
}

void EntryForm::showEvent(QShowEvent* e) {
    DocumentForm::showEvent(e);
    // shown_ makes only the first show start FormShow. It is queued so that it runs once the form
    // is on screen.
    if (shown_) return;
    shown_ = true;
    QTimer::singleShot(0, this, &EntryForm::FormShow);
}

void EntryForm::FormShow() {
    const bool ok = command(
        [this] {
            applyRights();
            fillWarehouses();
            fillCurrencies();
            app::MainState& st = app::state();
            // newDocFlag "T" asks for a new document. assemblyMode "T" is passed on to create, and
            // the new key is stored back as the current key.
            if (st.newDocFlag == QLatin1String("T")) {
                isNew_ = true;
                const QDate today = QDate::currentDate();
                key_ = service_.create(today, st.assemblyMode == QLatin1String("T"));
                st.currentKey = key_;
                guardLineWrites();
                Edit1->setText(key_);
                Edit2->setText(family().form.newPartnerCode);
                for (QLineEdit* e : {Edit3, Edit4, Edit9, Edit16}) e->clear();
                for (const auto& [b, e] : extraBoxes())
                    e->setText(b.presetNumber ? key_ : b.kind == ExtraBox::Date ? kit::db::Formats::formatDate(today) : QString());
                for (const FormBox& b : family().form.totals) box(b.name)->setText(QStringLiteral("0"));
                Edit6->setText(kit::db::Formats::formatDate(today));
                if (ComboBox1) ComboBox1->setCurrentText(family().warehouse.preset);
                if (statusCombo) statusCombo->setCurrentText(family().status.preset);
                readLines();
                if (family().form.refreshOnNew) refresh();
            } else {
                key_ = st.currentKey;
                auto h = service_.open(key_);
                // The refusal makes command return false, and the form then closes below.
                if (!h) throw Refusal(S("查无单据不能进入明细表!"));
                guardLineWrites();
                showHeader(*h);
                showExtras(key_);
                readLines();
                // Posted at another workstation since the list showed it: shown as it stands.
                if (h->pass || h->cancel) showPosted();
                else if (family().form.refreshOnOpen) refresh();
            }
        },
        objectName());
    if (!ok) {   // no document to work on
        closeByCommand();
        return;
    }
    // box() returns null when the family names no first box or the name is unknown; the partner
    // box is then the fallback.
    if (QLineEdit* first = box(family().form.firstBox)) {
        first->setFocus();
        return;
    }
    // The partner box holds the new document's preset code: selected, so typing replaces it.
    Edit2->setFocus();
    Edit2->selectAll();
}

void EntryForm::applyRights() {
    const EntryAccess a = service_.entryAccess();
    // These four tools share the changeLines right; Post and Print are handled separately below.
    for (Command c : {Command::AddLine, Command::DeleteLine, Command::Refresh, Command::Void})
        if (QToolButton* b = toolFor(c)) b->setEnabled(a.changeLines);
    applyColumns(family().form.columns, true, a.lockedColumns, a.moneyColumns);
    showMoney(a.moneyBoxes, a.moneyCaptions, a.accountBox);
    if (QToolButton* b = toolFor(Command::Post)) {
        // Post has two rights: its visibility follows postVisible and its enabling follows post.
        setToolVisible(b->objectName(), a.postVisible);
        b->setEnabled(a.post);
    }
    if (QToolButton* b = toolFor(Command::Print)) b->setEnabled(a.print);
    // The family's tool rules are applied after the rights above.
    applyToolRules();
}

void EntryForm::fillCurrencies() {
    if (!ComboBox2) return;
    const QString text = ComboBox2->currentText();
    ComboBox2->clear();
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT name from hbzl order by rowid"));
    while (q.next()) ComboBox2->addItem(q.value(0).toString().trimmed());
    // The typed or chosen currency survives the refill because the text is saved first and put
    // back.
    ComboBox2->setEditText(text);
}

void EntryForm::fillWarehouses() {
    // A free-text warehouse box has no list.
    if (!ComboBox1 || family().warehouse.rule == WarehouseRule::FreeText) return;
    ComboBox1->clear();
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("select name from store order by rowid"));
    while (q.next()) ComboBox1->addItem(q.value(0).toString().trimmed());
    // Unlike the currencies, the warehouse box is left with no selection and no text after it is
    // filled.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

bool EntryForm::gridEmpty() const {
    const kit::db::Dataset& ds = lineDataset();
    // Empty means the dataset is closed or has no current row (current() < 0).
    return !ds.isOpen() || ds.current() < 0;
}

bool EntryForm::currentCarried() const {
    if (gridEmpty()) return false;
    // Compared after trimming, so padding in spmc still matches the carried-forward text.
    return lineDataset().fieldByName(QStringLiteral("spmc")).asString().trimmed() == carriedForwardText();
}

int EntryForm::columnOf(const QString& field) const { return DBGrid1->datasetModel()->columnOf(field); }

void EntryForm::focusColumn(const QString& field) {
    const int col = columnOf(field);
    const int row = lineDataset().current();
    if (col >= 0 && row >= 0) DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, col));
    DBGrid1->setFocus();
}

bool EntryForm::partnerLookup(bool write) {
    // With write the partner is stored on the document through applyPartner; without it, it is
    // only looked up. When no partner is found the user is warned and false is returned.
    std::optional<Partner> p = write ? service_.applyPartner(key_, Edit2->text()) : service_.lookupPartner(Edit2->text());
    if (!p) {
        kit::ui::warning(family().partner.notFound);
        return false;
    }
    Edit3->setText(p->name);
    // The contact is filled only when the family does not hide Edit4.
    if (!family().form.hiddenBoxes.contains(Edit4->objectName())) Edit4->setText(p->persondeal);
    if (ComboBox2 && family().currency.fromPartner) ComboBox2->setEditText(p->hbzl);
    if (family().partner.readsBalance)
        if (QLineEdit* e = box(QStringLiteral("Edit7"))) e->setText(QString::number(p->balance, 'f', 2));
    return true;
}

void EntryForm::refresh() {
    // Nothing happens without a current line or when its line number is empty.
    if (gridEmpty() || currentLineNo().isEmpty()) return;
    postPending();
    WaitCursor wait;
    // refreshing_ stays set until Done's destructor, which also runs on a throw. A column change
    // made while the refresh runs therefore starts no second refresh in columnLeft.
    refreshing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{refreshing_};
    // The line and column are saved first so that readLines puts the cursor back after the service
    // rewrites the lines.
    const QString line = currentLineNo();
    const int column = DBGrid1->currentIndex().column();
    // A failed look-up stops the refresh only when the family's lookupStops is set; the partner
    // text is selected for retyping.
    if (!partnerLookup(false) && family().partner.lookupStops) {
        Edit2->selectAll();
        throw kit::Abort();
    }
    const Header h = service_.refresh(key_, input());
    readLines(line, column);
    showTotals(h);
    // Under the LastLine rule the warehouse box shows the header's storename returned by the
    // refresh.
    if (ComboBox1 && family().warehouse.rule == WarehouseRule::LastLine) ComboBox1->setCurrentText(h.storename);
}

void EntryForm::focusNextLine(const QString& field) {
    // One line down when there is one; the last line adds none.
    kit::db::Dataset& ds = lineDataset();
    // Example: with 3 rows, current row 0 moves to 1 and current row 2 stays where it is.
    if (!gridEmpty() && ds.current() + 1 < ds.recordCount()) ds.moveTo(ds.current() + 1);
    focusColumn(field);
}

void EntryForm::columnLeft(int previous, int current) {
    // The checks run now and again in the queued call, since a refresh, leave or close may start
    // before the call runs. Only a column whose spec has refreshOnLeave triggers it.
    if (refreshing_ || posted_ || previous == current) return;
    const QVector<GridColumnSpec>& cols = family().form.columns;
    if (previous < 0 || previous >= cols.size() || !cols[previous].refreshOnLeave) return;
    QTimer::singleShot(0, this, [this] {
        if (!refreshing_ && !key_.isEmpty() && !closing_ && !leaving_) command([this] { refresh(); }, objectName());
    });
}

void EntryForm::ToolButton1Click() {
    commandGuarded(
        [this] {
            postPending();
            // addLine returns the new line's number, and readLines makes that line current.
            const QString no = service_.addLine(key_, app::state().assemblyMode == QLatin1String("T"));
            readLines(no);
            // addLineBox, when named, replaces the code box as the box that takes focus; either
            // may be absent.
            QLineEdit* next = family().form.addLineBox.isEmpty() ? Edit12 : box(family().form.addLineBox);
            if (next) {
                next->clear();
                next->setFocus();
            }
        },
        family().form.failureText, objectName());
}

void EntryForm::ToolButton2Click() {
    command(
        [this] {
            // An empty grid is refused with the family's own text when it has one. Otherwise an
            // empty grid or the carried line is refused only under deleteGuard, and is silently
            // ignored without it.
            if (gridEmpty() && !family().form.deleteEmptyText.isEmpty()) throw Refusal(family().form.deleteEmptyText);
            if (gridEmpty() || currentCarried()) {
                if (family().form.deleteGuard) throw Refusal(DocumentService::carriedText());
                return;
            }
            postPending();
            ask(S("确实要删除记录吗?"));
            // The row index is kept so that the cursor stays near the deleted line after the
            // reread.
            const int row = lineDataset().current();
            service_.deleteLine(key_, currentLineNo());
            readLines();
            kit::db::Dataset& ds = lineDataset();
            // Example: deleting row 4 of 5 leaves 4 rows, and min(4, 3) makes row 3 current.
            if (!ds.isEmpty()) ds.moveTo(std::min(row, ds.recordCount() - 1));
        },
        objectName());
}

void EntryForm::refreshForCommand() { refresh(); }

void EntryForm::ToolButton3Click() {
    command([this] { refresh(); }, objectName());
}

void EntryForm::ToolButton4Click() {
    // The question comes first: Cancel ends the post silently, before any guard.
    if (!runCommand([] { ask(S("确实要过帐吗?")); }, objectName())) return;
    commandGuarded(
        [this] {
            postPending();
            service_.checkPostStart(key_, input());
            // With emptyStops an empty grid or a line without number ends the post silently, after
            // the start check.
            if (family().form.emptyStops && (gridEmpty() || currentLineNo().isEmpty())) return;
            // The post's refresh looks the partner up.
            if (!gridEmpty() && !currentLineNo().isEmpty() && !partnerLookup(false) && family().partner.lookupStops) throw kit::Abort();
            // askAll puts each question from checkPost to the user before post is called.
            askAll(service_.checkPost(key_, input()));
            service_.post(key_, input());
            // The line dataset is closed before the form closes, as closed() does again.
            lineDataset().close();
            closeByCommand();
        },
        family().form.failureText, objectName());
}

void EntryForm::ToolButton5Click() {
    command(
        [this] {
            // The print right is checked again at the click, not only by the button's enabling.
            if (!service_.entryAccess().print) throw Refusal(DocumentService::noRightText());
            if (family().form.emptyStops && (gridEmpty() || currentLineNo().isEmpty())) return;
            // A refresh also writes the pending edit. A posted document or a family without
            // printRefreshes only has the pending edit written.
            if (family().form.printRefreshes && !posted_) refresh();
            else postPending();
            const QString line = currentLineNo();
            const int column = DBGrid1->currentIndex().column();
            printDocument(dm_, family(), key_, service_.op(), this);
            // printDocument leaves the line dataset on every line, so the saved line and column
            // are restored here.
            readLines(line, column);
        },
        objectName());
}

void EntryForm::ToolButton6Click() {
    commandGuarded(
        [this] {
            ask(S("单据确实要废弃吗?"));
            // isNew_ tells the service whether the voided document was created by this form.
            service_.voidDocument(key_, isNew_);
            closeByCommand();
        },
        family().form.failureText, objectName());
}

void EntryForm::ToolButton7Click() {
    // Leaving looks no partner up: the cell being typed is saved and the form closes.
    if (posted_) {   // the posted document as it stands: nothing is written
        closeByCommand();
        return;
    }
    // leaving_ makes Edit2Exit and the queued column refresh skip while the leave runs; Done
    // resets it even when the command throws.
    leaving_ = true;
    struct Done {
        EntryForm* f;
        ~Done() { f->leaving_ = false; }
    } done{this};
    command(
        [this] {
            postPending();
            if (family().form.leaveRefreshes) {
                // The first line is made current before the refresh, since refresh does nothing
                // without a current line.
                if (!gridEmpty()) lineDataset().first();
                refresh();
            }
            // The input is read before the empty-lines warning and before leave; a bad extra date
            // throws here, before anything is left.
            const HeaderInput in = input();
            if (!family().form.emptyLeaveText.isEmpty() && service_.lines(key_).isEmpty())
                kit::ui::warning(family().form.emptyLeaveText);
            service_.leave(key_, in);
            closeByCommand();
        },
        objectName());
}

// Pending edits are dropped, not written. The header and extras are reread only when the document
// is still found; the lines are reread in any case, at the saved position.
void EntryForm::reloadDocument() {
    const QString line = currentLineNo();
    const int column = DBGrid1->currentIndex().column();
    dropPending();
    auto h = service_.open(key_);
    if (h) {
        showHeader(*h);
        showExtras(key_);
    }
    readLines(line, column);
    if (h && (h->pass || h->cancel)) showPosted();
}

void EntryForm::showPosted() {
    // Runs once; a second call finds posted_ already set.
    if (posted_) return;
    posted_ = true;
    // Only printing and leaving are left; the boxes and the grid take no more typing.
    DBGrid1->setReadOnly(true);
    for (const ToolSpec& t : toolSpecs_)
        if (t.command != Command::Print && t.command != Command::Leave)
            if (QToolButton* b = tool(t.name)) b->setEnabled(false);
    for (QLineEdit* e : boxes_) e->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, ComboBox1, statusCombo, ComboBox2})
        if (w) w->setEnabled(false);
    if (PopupMenu1)
        for (QAction* a : PopupMenu1->actions())
            a->setEnabled(a->objectName() == QLatin1String("N_ToolButton5") || a->objectName() == QLatin1String("N_ToolButton7"));
}

// The service is told about the close only when a document key was obtained; a failed FormShow
// leaves the key empty.
void EntryForm::closed() {
    unguardLineWrites();
    lineDataset().close();
    dm_.AQcom->close();
    if (!key_.isEmpty()) service_.close(key_);
}

void EntryForm::Edit2Exit() {
    // The look-up is skipped with no document, while closing or leaving, and on a posted document.
    if (key_.isEmpty() || closing_ || leaving_ || posted_) return;
    command([this] {
        partnerLookup(true);
        // After the partner is written the lines are reread at the same line and column.
        readLines(currentLineNo(), DBGrid1->currentIndex().column());
    }, objectName());
}

void EntryForm::openPickerFrom(QWidget* from, const std::function<void()>& open) {
    // A list that holds the form disables it, and a disabled window keeps no focus: without
    // this the focus would come back to the first box, and leaving the box the pick went into
    // would never run its look-up.
    from->setFocus();
    open();
    // pickedFrom_ is recorded only when the picker left the form disabled; changeEvent then gives
    // the box its focus back.
    if (!isEnabled()) pickedFrom_ = from;   // a list that leaves the form usable (employees) takes nothing
}

void EntryForm::changeEvent(QEvent* e) {
    DocumentForm::changeEvent(e);
    // Only the form becoming enabled again with a recorded box acts.
    if (e->type() != QEvent::EnabledChange || !isEnabled() || !pickedFrom_) return;
    // The picker has gone: its box has the focus again (now, or when the form is next active).
    QWidget* box = pickedFrom_;
    pickedFrom_.clear();
    box->setFocus(Qt::OtherFocusReason);
}

void EntryForm::Edit2DblClick() {
    if (posted_) return;
    command([this] { openPickerFrom(Edit2, [this] { openPartnerPicker(dm_, this, family()); }); }, objectName());
}

void EntryForm::Edit16DblClick() {
    if (posted_) return;
    // The employee list leaves the form usable, so it is opened without openPickerFrom.
    command([this] { openEmployeePicker(dm_, this, family()); }, objectName());
}

void EntryForm::Edit10DblClick() {
    if (posted_) return;
    command([this] { openPickerFrom(Edit10, [this] { openAccountPicker(dm_, this, family()); }); }, objectName());
}

void EntryForm::Edit6DblClick() {
    if (posted_) return;
    command([this] { app::pickDateInto(Edit6); }, objectName());
}

bool EntryForm::lineForPick() {
    const bool account = family().item.kind == ItemKind::Account;
    // The refusal text depends on the item kind: account families get the carried-line text and
    // the others the no-line text.
    if (gridEmpty() || currentCarried()) throw Refusal(account ? DocumentService::carriedText() : DocumentService::noLineText());
    // A line without a number gives false without a refusal, so the caller simply does nothing.
    if (currentLineNo().isEmpty()) return false;
    postPending();
    return true;
}

void EntryForm::pickItem() {
    openPickerFrom(DBGrid1, [this] {
        if (family().item.kind == ItemKind::Account) openAccountLinePicker(dm_, this, family());
        else if (family().item.kind == ItemKind::Product) openProductPicker(dm_, this, family());
        else openMaterialPicker(dm_, this, family(), ComboBox1 ? ComboBox1->currentText() : QString());
    });
}

void EntryForm::DBGrid1DblClick() {
    if (posted_) return;
    command(
        [this] {
            if (!lineForPick()) return;
            // A family's own double-click handler replaces the item picker.
            if (family().form.gridDoubleClick) family().form.gridDoubleClick(*this);
            else pickItem();
        },
        objectName());
}

void EntryForm::Edit12KeyPress() {
    if (posted_) return;
    command(
        [this] {
            if (gridEmpty() || currentCarried()) throw Refusal(DocumentService::noLineText());
            postPending();
            const QString line = currentLineNo();
            try {
                service_.enterItem(key_, line, Edit12->text());
            } catch (const Refusal&) {
                // On a refusal the code is selected so that retyping replaces it; the refusal is
                // rethrown for command to show.
                Edit12->selectAll();
                throw;
            }
            readLines(line);
            if (family().form.codeEntryRefreshes) refresh();
            // Focus goes to the family's code-entry column of the current line.
            focusColumn(family().form.codeEntryColumn);
        },
        objectName());
}

void EntryForm::Edit11KeyPress() {
    if (posted_) return;
    command(
        [this] {
            // History is always copied into the last line, which is made current first.
            if (!gridEmpty()) lineDataset().last();
            if (gridEmpty() || currentCarried()) throw Refusal(DocumentService::noLineText());
            postPending();
            const QString line = currentLineNo();
            try {
                service_.copyHistory(key_, line, Edit11->text().trimmed());
            } catch (const Refusal&) {
                Edit11->selectAll();
                throw;
            }
            readLines(line);
        },
        objectName());
}

void EntryForm::gridEnter() {
    if (posted_) return;
    const kit::db::Field* f = DBGrid1->currentField();
    if (!f) return;
    const QString field = f->name();
    const auto& moves = family().form.enterMoves;
    const auto& nextLine = family().form.enterNextLine;
    // Checked in order: a move to another column, then a move down a line, then adding a line from
    // the enterAdds column when ToolButton1 is usable.
    if (moves.contains(field)) {
        focusColumn(moves.value(field));
    } else if (nextLine.contains(field)) {
        focusNextLine(nextLine.value(field));
    } else if (field == family().form.enterAdds && toolUsable(QStringLiteral("ToolButton1"))) {
        ToolButton1Click();
    }
}

void EntryForm::showPopup(const QPoint& at) {
    for (QAction* a : PopupMenu1->actions()) a->setEnabled(toolUsable(a->objectName().mid(2)));
    PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
}

bool EntryForm::eventFilter(QObject* o, QEvent* e) {
    // Insert is swallowed in the grid, so lines are only added through the add command.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert) return true;
    auto* edit = qobject_cast<QLineEdit*>(o);
    if (!edit) return DocumentForm::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const auto& chain = family().form.enterChain;
            const auto extra = std::find_if(extraBoxes().begin(), extraBoxes().end(),
                                            [edit](const auto& x) { return x.second == edit && x.first.onEnter; });
            // With a partnerEnterColumn set, Enter in the partner box moves to that column of the
            // next line instead of following the chain below.
            if (edit == Edit2 && !family().form.partnerEnterColumn.isEmpty()) focusNextLine(family().form.partnerEnterColumn);
            else if (edit == Edit12) Edit12KeyPress();
            else if (edit == Edit11) Edit11KeyPress();
            else if (extra != extraBoxes().end()) {
                if (posted_) return true;
                auto run = extra->first.onEnter;
                runCommand([this, run] { run(*this); }, objectName());
            }
            else if (!chain.isEmpty()) {
                QLineEdit* next = box(chain.value(edit->objectName()));
                // A box missing from the chain, or a chain target that does not exist, lets the
                // key go on to normal handling.
                if (!next) return false;
                next->setFocus(Qt::TabFocusReason);   // its text selected, as on entering it by Tab
            }
            else if (edit == Edit1) Edit2->setFocus(Qt::TabFocusReason);
            else if (edit == Edit2) (Edit12 ? static_cast<QWidget*>(Edit12) : DBGrid1)->setFocus(Qt::TabFocusReason);
            else if (edit == Edit3) Edit4->setFocus(Qt::TabFocusReason);
            else if (edit == Edit4) Edit6->setFocus(Qt::TabFocusReason);
            else if (edit == Edit6) Edit9->setFocus(Qt::TabFocusReason);
            else if (edit == Edit9) Edit1->setFocus(Qt::TabFocusReason);
            else return false;
            return true;
        }
        // Up and Down move focus like Tab and Shift+Tab, except in the code, account and Edit17
        // boxes.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && edit != Edit12 && edit != Edit10 && edit != box(QStringLiteral("Edit17"))) {
            focusNextPrevChild(k->key() == Qt::Key_Down);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // The partner picker on a single click where the family opens it so.
        if (edit == Edit2 && family().partner.pickOnClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            // Queued, and the click is consumed, so the picker opens after the release has been
            // handled.
            QTimer::singleShot(0, this, &EntryForm::Edit2DblClick);
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (edit == Edit2 && family().partner.pickOnClick) return true;   // its first click opened the picker
        if (edit == Edit2) Edit2DblClick();
        else if (edit == Edit16) Edit16DblClick();
        else if (edit == Edit10) Edit10DblClick();
        else if (edit == Edit6) Edit6DblClick();
        else if (std::any_of(extraBoxes().begin(), extraBoxes().end(),
                             [edit](const auto& x) { return x.second == edit && x.first.kind == ExtraBox::Date; }))
            command([edit] { app::pickDateInto(edit); }, objectName());
        else break;
        return true;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window or a popup, or during close, starts no look-up. The check
        // is queued so that the new focus widget is known.
        if (edit == Edit2 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !closing_)
            QTimer::singleShot(0, this, [this] {
                // Leaving the box for another control of this form; not a picker or a question
                // that took the focus away (the form is then held or inactive).
                QWidget* now = QApplication::focusWidget();
                // Moving to the leave tool starts no look-up, because leaving looks no partner up.
                const bool leave = now && toolFor(Command::Leave) && now == toolFor(Command::Leave);
                if (isEnabled() && isActiveWindow() && now && now != Edit2 && now->window() == this && !leave) Edit2Exit();
            });
        break;
    }
    case QEvent::FocusIn:
        // Entering the code box or another entry box of the family: the last line is current.
        if ((edit == Edit12 || std::any_of(extraBoxes().begin(), extraBoxes().end(),
                                           [edit](const auto& x) { return x.second == edit && x.first.field.isEmpty(); })) &&
            !gridEmpty())
            lineDataset().last();
        break;
    default: break;
    }
    return DocumentForm::eventFilter(o, e);
}

} // namespace documents
