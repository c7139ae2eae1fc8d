/*
 * Builds a document form from the boxes described in family.form.record: the constructor lays out
 * label and box cells, the tab order and the buttons. On first show, FormShow either creates a
 * document (newDocFlag "T", entry form only) or opens currentKey, and readDocument fills the
 * boxes. Save, post, reverse and leave collect box values through saveValues into header and line
 * column lists for DocumentService. Every command runs through command(), where a document posted
 * elsewhere turns the form into showPosted and a document that is gone closes it. The event filter
 * gives the boxes Enter and arrow navigation, double-click pickers, and focus-out partner lookup
 * and amount updates.
 */
#include "documents/RecordForm.h"

#include "app/DataModule.h"
#include "app/Dialogs.h"
#include "app/State.h"
#include "documents/Commands.h"
#include "documents/DocumentPrint.h"
#include "documents/Pickers.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace documents {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// The number format of a box with fixed decimals ("0." none, "0.00" two).
QString fixedFormat(int decimals) { return QStringLiteral("0.") + QString(std::max(0, decimals), QLatin1Char('0')); }

QString dateText(const QVariant& v) {
    // Only the first ten characters are read as yyyy-MM-dd; anything else shows as an empty box.
    const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? kit::db::Formats::formatDate(d) : QString();
}

double number(const QString& text) {
    std::optional<double> n = kit::db::Formats::parseNumber(text);
    // The ConvertError stops the command it runs in; readDocument catches it for its snapshot.
    if (!n) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(text));
    return *n;
}
} // namespace

RecordForm::RecordForm(app::Tfrdm& dm, const Family& family, bool viewer, QWidget* parent)
    : QWidget(parent), dm_(dm), service_(dm.ADOCon, family, currentOperator()), viewer_(viewer) {
    setObjectName(viewer ? family.viewerClass : family.entryClass);
    setWindowTitle(viewer ? family.viewerCaption : family.entryCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 640);

    auto* main = new QVBoxLayout(this);
    grid_ = new QGridLayout;
    main->addLayout(grid_);
    body_ = new QVBoxLayout;
    main->addLayout(body_, 1);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addStretch(1);
    main->addLayout(buttonRow_);

    for (const RecordBox& b : family.form.record.boxes) {
        QWidget* w = makeBox(b);
        w->installEventFilter(this);
        // A hidden box is still shown in the viewer when viewerShown is set.
        const bool hidden = b.hidden && !(viewer && b.viewerShown);
        if (!b.placedByForm) {
            // Boxes with the same row and col share one cell, and the first of them creates the
            // label and the row layout: row 1, col 2, span 2 puts the label at grid column 4 and
            // the row at columns 5 to 7.
            const QString cell = QStringLiteral("%1,%2").arg(b.row).arg(b.col);
            QHBoxLayout* row = cells_.value(cell);
            QLabel* label = nullptr;
            if (!row) {
                row = new QHBoxLayout;
                cells_.insert(cell, row);
                label = new QLabel(b.caption, this);
                grid_->addWidget(label, b.row, b.col * 2, Qt::AlignRight);
                grid_->addLayout(row, b.row, b.col * 2 + 1, 1, b.span * 2 - 1);
            } else if (!b.caption.isEmpty()) {
                label = new QLabel(b.caption, this);
                row->addWidget(label);
            }
            // A text of several lines in the grid keeps to a few lines' height.
            if (b.kind == RecordBox::Memo) w->setMaximumHeight(w->fontMetrics().lineSpacing() * 4 + 12);
            row->addWidget(w, 1);
            if (!b.suffix.isEmpty()) row->addWidget(new QLabel(b.suffix, this));
            if (label) {
                label->setBuddy(w);
                labels_.insert(w, label);
                if (hidden) label->hide();
            } else {
                // A box beside another in one cell ("外箱规格": length, width, height).
                for (QWidget* other : labels_.keys())
                    if (grid_->indexOf(labels_.value(other)) >= 0 && cells_.value(cell)->indexOf(other) >= 0)
                        w->setAccessibleName(labels_.value(other)->text());
            }
        } else if (!b.caption.isEmpty()) {
            auto* label = new QLabel(b.caption, this);
            label->setBuddy(w);
            labels_.insert(w, label);
        }
        if (hidden) w->hide();
    }
    // The tab order is the boxes' order in the description (their order on the screen).
    QWidget* previous = nullptr;
    // Runs over the same box list as the constructor, so every name resolves to a widget.
    for (const RecordBox& b : family.form.record.boxes) {
        QWidget* w = boxWidget(b.name);
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    makeButtons();
}

QWidget* RecordForm::makeBox(const RecordBox& b) {
    // In the viewer, a box is editable only when viewerEdits is set.
    const bool readOnly = viewer_ && !b.viewerEdits;
    if (b.kind == RecordBox::Memo) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(b.name);
        m->setTabChangesFocus(true);
        m->setReadOnly(readOnly);
        m->setToolTip(b.hint);
        memos_.insert(b.name, m);
        return m;
    }
    auto* e = new QLineEdit(this);
    e->setObjectName(b.name);
    e->setReadOnly(readOnly);
    e->setToolTip(b.hint);
    // A text box stops at the narrowest text column it is stored in (or shows).
    const QVector<RecordColumn> columns = b.saves.isEmpty() ? QVector<RecordColumn>{b.shows} : b.saves;
    const RecordColumn* narrowest = nullptr;
    int chars = 0;
    for (const RecordColumn& c : columns) {
        if (c.column.isEmpty()) continue;
        const int w = kit::ui::columnWidth(dm_.ADOCon, c.line ? family().lineTable : family().headerTable, c.column);
        if (w > 0 && (!narrowest || w < chars)) {
            narrowest = &c;
            chars = w;
        }
    }
    if (narrowest && b.kind == RecordBox::Text)
        kit::ui::limitToColumn(e, dm_.ADOCon, narrowest->line ? family().lineTable : family().headerTable, narrowest->column);
    if (b.kind == RecordBox::Number) e->setAlignment(Qt::AlignRight);
    if (b.digitsOnly) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
    if (b.kind == RecordBox::Date)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), e));
    edits_.insert(b.name, e);
    return e;
}

void RecordForm::makeButtons() {
    // The viewer takes viewerButtons, the entry form buttons.
    for (const ToolSpec& t : viewer_ ? spec().viewerButtons : spec().buttons) {
        auto* b = new QPushButton(t.caption, this);
        b->setObjectName(t.name);
        b->setToolTip(t.hint);
        b->setAutoDefault(false);
        buttonRow_->addWidget(b);
        buttons_.insert(t.name, b);
        const Command c = t.command;
        connect(b, &QPushButton::clicked, this, [this, c] {
            switch (c) {
            // Save and Print are wrapped here; Post, Void, Leave and Reverse call command
            // themselves.
            case Command::Save: command([this] { save(); }); break;
            case Command::Post: post(); break;
            case Command::Void: voidDocument(); break;
            case Command::Leave: leave(); break;
            case Command::Reverse: reverse(); break;
            case Command::Print: command([this] { print(); }); break;
            default: break;   // the family's form connects its own buttons
            }
        });
    }
}

QWidget* RecordForm::boxWidget(const QString& name) const {
    if (QLineEdit* e = edits_.value(name)) return e;
    return memos_.value(name);
}

bool RecordForm::command(const std::function<void()>& f) {
    bool gone = false;
    const bool ok = runOnDocument(
        f, QString(), objectName(),
        [this](bool posted) {
            // Posted at another workstation: shown as it now stands.
            if (!posted) return;
            readDocument();
            showPosted();
        },
        &gone);
    // A document found gone closes the form, unless it is already closing.
    if (gone && !closing_) closeByCommand();
    return ok;
}

void RecordForm::showPosted() {
    // Runs once and never in the viewer; every button of the form is disabled except the Leave and
    // Print buttons of the entry list.
    if (posted_ || viewer_) return;
    posted_ = true;
    for (QLineEdit* e : edits_) e->setReadOnly(true);
    for (QPlainTextEdit* m : memos_) m->setReadOnly(true);
    QSet<QAbstractButton*> kept;
    for (const ToolSpec& t : spec().buttons)
        if (t.command == Command::Leave || t.command == Command::Print) kept.insert(button(t.name));
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (!kept.contains(b)) b->setEnabled(false);
}

void RecordForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    // A form that adds nothing below its boxes keeps them together at the top.
    if (body_->count() == 0) body_->addStretch(1);
    QTimer::singleShot(0, this, &RecordForm::FormShow);
}

void RecordForm::FormShow() {
    const bool ok = command([this] {
        app::MainState& st = app::state();
        if (!viewer_ && st.newDocFlag == QLatin1String("T")) {
            isNew_ = true;
            // The new key is written back to the app state as currentKey.
            key_ = service_.create(QDate::currentDate());
            st.currentKey = key_;
        } else {
            key_ = st.currentKey;
            const std::optional<Header> h = service_.open(key_);
            // An opened document that is already passed or cancelled is shown as posted. The flag
            // is cleared before showPosted because showPosted returns early when it is already
            // set.
            if (h && (h->pass || h->cancel) && !viewer_) posted_ = true;
        }
        readDocument();
        if (posted_) {
            posted_ = false;
            showPosted();
        }
    });
    if (!ok) {   // no document to work on
        closeByCommand();
        return;
    }
    // Focus moves to the first box only after the opening succeeded.
    if (QWidget* first = boxWidget(spec().firstBox)) first->setFocus();
}

void RecordForm::readDocument() {
    if (!service_.header(key_)) throw Refusal(S("查无单据不能进入明细表!"));
    auto shown = [this](const RecordBox& b) {
        // The viewer can show a different column than the entry form (viewerShows).
        return viewer_ && !b.viewerShows.isEmpty() ? b.viewerShows : b.shows.column;
    };
    QStringList headerCols, lineCols;
    for (const RecordBox& b : spec().boxes)
        if (!b.shows.column.isEmpty()) (b.shows.line ? lineCols : headerCols) << shown(b);
    const QVariantMap h = service_.headerValues(key_, headerCols);
    const QVariantMap l = service_.lineValues(key_, lineCols);
    for (const RecordBox& b : spec().boxes) {
        QString text;
        // A new document fills every box except the intno one with its start text: today for
        // dates, "0" for numbers without an initial text, else the initial text.
        if (isNew_ && b.shows.column != QLatin1String("intno")) {
            if (b.kind == RecordBox::Date) text = kit::db::Formats::formatDate(QDate::currentDate());
            else if (b.kind == RecordBox::Number && b.initial.isEmpty()) text = QStringLiteral("0");
            else text = b.initial;
        } else if (!b.shows.column.isEmpty()) {
            const QVariant v = (b.shows.line ? l : h).value(shown(b));
            if (b.kind == RecordBox::Date) text = dateText(v);
            else if (b.kind == RecordBox::Number) text = kit::db::Formats::formatFloat(fixedFormat(b.decimals), v.toDouble());
            else text = v.toString();
        } else {
            // On an opened document, a box with no shown column keeps what it holds.
            continue;
        }
        if (QLineEdit* e = edit(b.name)) e->setText(text);
        else if (QPlainTextEdit* m = memo(b.name)) m->setPlainText(text);
    }
    showDocument();
    // shownPartner_ lets partnerExit tell whether the partner code was changed.
    if (QLineEdit* partner = edit(spec().partnerBox)) shownPartner_ = partner->text();
    // The snapshot is what saveValues yields right after reading; leave compares against it to see
    // whether anything changed.
    shownValues_.reset();
    try {
        Values header, line;
        saveValues(header, line);
        shownValues_ = std::make_pair(header, line);
    } catch (const kit::ConvertError&) {
        // A box shows what no save takes (a stored figure or date out of reach): any leave
        // then counts as a change.
    }
}

HeaderInput RecordForm::input() const {
    HeaderInput in;
    if (QLineEdit* e = edit(spec().partnerBox)) in.partnerCode = e->text();
    if (QLineEdit* e = edit(spec().partnerNameBox)) in.partnerName = e->text();
    return in;
}

void RecordForm::saveValues(Values& header, Values& line) {
    for (const RecordBox& b : spec().boxes) {
        // The viewer saves only the boxes it lets the operator edit.
        if (b.saves.isEmpty() || (viewer_ && !b.viewerEdits)) continue;
        QVariant v;
        if (QPlainTextEdit* m = memo(b.name)) {
            v = m->toPlainText();
        } else if (QLineEdit* e = edit(b.name)) {
            const QString t = e->text().trimmed();
            switch (b.kind) {
            case RecordBox::Number:
                // An empty number box is set to a visible "0" before it is parsed.
                if (t.isEmpty()) e->setText(QStringLiteral("0"));
                v = number(e->text());
                break;
            case RecordBox::Date: {
                // An emptied box holds no date either: the save stops before anything is written.
                std::optional<QDate> d = kit::db::Formats::parseDate(t);
                if (!d) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(e->text()));
                v = *d;
                break;
            }
            default: v = e->text(); break;
            }
        }
        // A box saving to several columns writes the same value into each.
        for (const RecordColumn& c : b.saves) (c.line ? line : header).append({c.column, v});
    }
    keptValues(line);
}

void RecordForm::save() {
    Values header, line;
    saveValues(header, line);
    service_.saveRecord(key_, header, line, viewer_);
}

void RecordForm::post() {
    command([this] {
        // Order: confirm, checkPostStart with the partner input, save the boxes, ask the checkPost
        // questions, then post and close.
        ask(S("确实要过帐吗?"));
        const HeaderInput in = input();
        service_.checkPostStart(key_, in);
        save();
        askAll(service_.checkPost(key_, in));
        service_.post(key_, in);
        closeByCommand();
    });
}

void RecordForm::voidDocument() {
    command([this] {
        ask(S("单据确实要废弃吗?"));
        service_.voidDocument(key_, isNew_);
        closeByCommand();
    });
}

void RecordForm::leave() {
    // A posted document closes without writing anything.
    if (posted_) {   // the posted document as it stands: nothing is written
        closeByCommand();
        return;
    }
    command([this] {
        Values header, line;
        saveValues(header, line);
        // Left untouched, a document posted meanwhile elsewhere closes without a word.
        const bool asShown = shownValues_ && shownValues_->first == header && shownValues_->second == line;
        service_.saveRecord(key_, header, line, viewer_, asShown);
        closeByCommand();
    });
}

void RecordForm::reverse() {
    command([this] {
        service_.checkReverseRight(key_);
        if (family().reverseAsks) ask(S("确实要冲数该单据吗?"));
        askAll(service_.checkReverse(key_));
        // The boxes are saved after the checks and before reverse.
        save();
        service_.reverse(key_);
        closeByCommand();
    });
}

void RecordForm::partnerExit() {
    // No lookup without a key, while closing, in the viewer or on a posted form.
    if (key_.isEmpty() || closing_ || viewer_ || posted_) return;
    command([this] {
        const QString code = edit(spec().partnerBox)->text();
        std::optional<Partner> p;
        try {
            p = service_.applyPartner(key_, code);
        } catch (const DocumentPosted&) {
            // Posted or reversed meanwhile at another workstation, the box holding the code the
            // form showed: there is nothing to look up that the form does not show, and nothing
            // was written. What the operator does next (a save, a post, leaving) decides.
            if (code == shownPartner_) return;
            throw;
        }
        // When the partner is not found, the name box keeps its text.
        if (!p) {
            kit::ui::warning(family().partner.notFound);
            return;
        }
        if (QLineEdit* name = edit(spec().partnerNameBox)) name->setText(p->name);
    });
}

void RecordForm::partnerPicker() {
    if (viewer_ || posted_) return;
    command([this] { openPartnerPicker(dm_, this, family()); });
}

void RecordForm::amountFromBoxes() {
    QLineEdit* price = edit(spec().priceBox);
    QLineEdit* quantity = edit(spec().quantityBox);
    QLineEdit* amount = edit(spec().amountBox);
    if (!price || !quantity || !amount || viewer_ || posted_) return;
    // Amount is price times quantity: "2.5" and "4" give plainNumber(10); a box that does not
    // parse stops the command.
    command([&] { amount->setText(kit::db::Formats::plainNumber(number(price->text()) * number(quantity->text()))); });
}

QWidget* RecordForm::next(const RecordBox& b) const {
    if (b.next.isEmpty()) return nullptr;
    // Falls back to any child with that object name, such as a button.
    if (QWidget* w = boxWidget(b.next)) return w;
    return findChild<QWidget*>(b.next);
}

void RecordForm::closeByCommand() {
    // closing_ is set before close so that closeEvent and the event filter see it.
    closing_ = true;
    close();
}

void RecordForm::closeEvent(QCloseEvent* e) {
    // The window's own close box closes without saving.
    closing_ = true;
    QWidget::closeEvent(e);
    // currentKey is cleared on every close, then closed() runs as a command.
    app::state().currentKey.clear();
    command([this] { closed(); });
}

bool RecordForm::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    // Only widgets described as boxes are handled; everything else passes through.
    const RecordBox* b = w ? spec().box(w->objectName()) : nullptr;
    if (!b) return QWidget::eventFilter(o, e);
    auto* line = qobject_cast<QLineEdit*>(o);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (line && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // boxEnter may take the Enter; otherwise focus goes to the next box, and the viewer
            // swallows Enter without moving.
            if (boxEnter(w)) return true;
            QWidget* to = viewer_ ? nullptr : next(*b);
            if (to) to->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (line && !viewer_ && b->arrows && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            // Down moves to the next control, Up to the previous one.
            focusNextPrevChild(k->key() == Qt::Key_Down);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (viewer_ || !line) break;
        if (b->name == spec().partnerBox) {
            partnerPicker();
            return true;
        }
        if (b->kind == RecordBox::Date) {
            command([line] { app::pickDateInto(line); });
            return true;
        }
        break;
    case QEvent::FocusOut: {
        if (viewer_ || closing_) break;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window or to a popup triggers nothing.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        // The amount follows the price and the quantity as the box is left, before a button
        // that took the focus runs.
        if (b->name == spec().priceBox || b->name == spec().quantityBox) amountFromBoxes();
        if (b->name != spec().partnerBox) break;
        // Left for a button of this form: the look-up now, so that its message comes and goes
        // before the button's command asks or tells anything.
        if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget()); button && button->window() == this) {
            if (isEnabled()) partnerExit();
            break;
        }
        // Otherwise the lookup waits until focus has settled, and runs only if focus reached
        // another control of this enabled, active window.
        QTimer::singleShot(0, this, [this, w] {
            // Leaving the box for another control of this form; not a picker or a question
            // that took the focus away.
            QWidget* now = QApplication::focusWidget();
            if (isEnabled() && isActiveWindow() && now && now != w && now->window() == this) partnerExit();
        });
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace documents
