/*
 * A dialog that edits the value boxes of the current row of a list's dataset and steps through its
 * rows. ValueEditorDef lists the boxes; readValues() turns the row's columns into texts,
 * writeValues() turns the texts back into column values and posts them, and the onLeave hook (for
 * example piecesFromWeight or piecesFromCartons) recomputes derived boxes when focus leaves a box.
 * The dialog keeps one QLineEdit per box, keyed by box name, loads the current row on its first
 * show, and handles Enter and the arrow keys in its event filter. Button clicks and focus-out run
 * through kit::guarded under the window's object name.
 */
#include "masterdata/frame/ValueEdit.h"

#include "kit/db/Dataset.h"
#include "kit/ui/BoxWidth.h"
#include "kit/db/Figures.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// Builds a format of that many zeros, so 2 gives "0.00" and 0 gives "0".
QString fixed(double v, int decimals) {
    return kit::db::Formats::formatFloat(decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                                      : QStringLiteral("0"),
                                         v);
}

// A derived figure reads an unreadable box as 0 (the save reports the box).
double lenient(const QString& text) { return kit::db::Formats::parseNumber(text).value_or(0.0); }

// A blank box gets "0", so the derived figure and a later save both see a number.
void zeroIfEmpty(ValueTexts& t, const QString& box) {
    if (t.value(box).trimmed().isEmpty()) t[box] = QStringLiteral("0");
}

} // namespace

// The patterns restrict only which characters may appear, not their order; an empty pattern means
// the box gets no validator.
QString boxKeysPattern(BoxKeys keys) {
    switch (keys) {
    case BoxKeys::Any: return QString();
    case BoxKeys::Digits: return QStringLiteral("[0-9]*");
    case BoxKeys::DigitsDash: return QStringLiteral("[0-9-]*");
    case BoxKeys::DigitsDot: return QStringLiteral("[0-9.]*");
    case BoxKeys::Number: return QStringLiteral("[0-9.-]*");
    }
    return QString();
}

const ValueBox* ValueEditorDef::box(const QString& name) const {
    for (const ValueBox& b : boxes)
        if (b.name == name) return &b;
    return nullptr;
}

// Throws kit::ConvertError on text that is not a number, then passes the parsed value and the
// typed text to checkTypedFigure.
double valueOf(const QString& text) {
    std::optional<double> v = kit::db::Formats::parseNumber(text);
    if (!v) throw kit::ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    kit::db::checkTypedFigure(*v, text);
    return *v;
}

ValueTexts readValues(const kit::db::Dataset& ds, const ValueEditorDef& def) {
    ValueTexts t;
    for (const ValueBox& b : def.boxes) {
        // A box without a column is for display only and gets no text from the row.
        if (b.column.isEmpty()) continue;
        const kit::db::Field& f = ds.fieldByName(b.column);
        // A negative decimals keeps the column's text as it stands; otherwise the number is
        // formatted with that many decimals.
        t.insert(b.name, b.decimals < 0 ? f.asString() : fixed(f.asFloat(), b.decimals));
    }
    return t;
}

void writeValues(kit::db::Dataset& ds, const ValueEditorDef& def, const ValueTexts& texts) {
    // Every number first: a box that holds none leaves the row as it was.
    QList<std::pair<QString, QVariant>> values;
    for (const ValueBox& b : def.boxes) {
        if (!b.saved || b.column.isEmpty()) continue;
        const QString text = texts.value(b.name);
        const kit::db::Field& f = ds.fieldByName(b.column);
        // valueOf() is used only for numeric fields; other columns take the box text unchanged.
        const QVariant v = f.isNumeric() ? QVariant(valueOf(text)) : QVariant(text);
        values.append({b.column, v});
        // alsoColumn gets the same value, so one box can fill two columns.
        if (!b.alsoColumn.isEmpty()) values.append({b.alsoColumn, v});
    }
    ds.edit();
    try {
        for (const auto& [column, v] : values) ds.fieldByName(column).setValue(v);
        ds.post();
    } catch (...) {
        ds.cancel();
        throw;
    }
}

void piecesFromWeight(ValueTexts& t, const QString& leftBox, const QString& perJin, const QString& quantity,
                      const QString& weight) {
    // Example: leaving weight 2.5 with perJin 4 sets quantity to "10.00"; leaving quantity only
    // fills it with 0 when it is blank.
    if (leftBox == weight || leftBox == perJin) {
        zeroIfEmpty(t, weight);
        zeroIfEmpty(t, perJin);
        t[quantity] = fixed(lenient(t.value(weight)) * lenient(t.value(perJin)), 2);
    } else if (leftBox == quantity) {
        zeroIfEmpty(t, quantity);
    }
}

void piecesFromCartons(ValueTexts& t, const QString& leftBox, const QString& cartons, const QString& perCarton,
                       const QString& loose, const QString& total) {
    // Example: 3 cartons of 12 plus 5 loose gives a total of 41; leaving any other box, perCarton
    // included, recomputes nothing.
    if (leftBox != cartons && leftBox != loose) return;
    zeroIfEmpty(t, cartons);
    zeroIfEmpty(t, loose);
    t[total] = kit::db::Formats::plainNumber(lenient(t.value(loose)) + lenient(t.value(cartons)) * lenient(t.value(perCarton)));
}

// ---------------------------------------------------------------- window

ValueEdit::ValueEdit(const ValueEditorDef& def, kit::db::Dataset* ds, QWidget* list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      def_(def), ds_(ds), list_(list) {
    setObjectName(def.windowClass);
    setWindowTitle(def.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout;
    int row = 0;
    for (const ValueBox& b : def.boxes) {
        auto* e = new QLineEdit(this);
        e->setObjectName(b.name);
        e->setReadOnly(!b.editable);
        e->setMinimumWidth(180);
        if (const QString p = boxKeysPattern(b.keys); !p.isEmpty() && b.editable)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(p), e));
        // A typed box stops at the width of the column it is saved in.
        if (b.editable && !b.column.isEmpty() && ds && !ds->baseTable().isEmpty())
            kit::ui::limitToColumn(e, ds->connection(), ds->baseTable(), b.column);
        // The filter sees focus-out and key presses of every box, and the key presses of the
        // buttons.
        e->installEventFilter(this);
        auto* l = new QLabel(b.label, this);
        l->setBuddy(e);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        if (!b.note.isEmpty()) grid->addWidget(new QLabel(b.note, this), row, 2);
        boxes_.insert(b.name, e);
        labels_.insert(b.name, l);
        // order_ is the Up/Down cycle: the boxes in definition order, then the four buttons.
        order_.append(e);
        ++row;
    }
    Button1 = new QPushButton(QStringLiteral("保存"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(def.cancelCaption, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("上一条"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("下一条"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) {
        b->installEventFilter(this);
        order_.append(b);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(buttons);

    // Save, prior and next run guarded; the cancel button just closes, and WA_DeleteOnClose then
    // deletes the dialog.
    connect(Button1, &QPushButton::clicked, this, [this] { run([this] { saveClick(); }); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    connect(Button3, &QPushButton::clicked, this, [this] { run([this] { priorClick(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { run([this] { nextClick(); }); });
}

void ValueEdit::run(const std::function<void()>& f) const { kit::guarded(f, objectName()); }

ValueTexts ValueEdit::texts() const {
    ValueTexts t;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) t.insert(it.key(), it.value()->text());
    return t;
}

void ValueEdit::setTexts(const ValueTexts& t) {
    for (auto it = t.begin(); it != t.end(); ++it)
        if (QLineEdit* e = boxes_.value(it.key())) e->setText(it.value());
}

void ValueEdit::focusValue() {
    if (QLineEdit* e = boxes_.value(def_.focusBox)) {
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    }
}

void ValueEdit::showRecord() {
    if (!ds_ || !ds_->isOpen() || ds_->isEmpty()) return;
    setTexts(readValues(*ds_, def_));
    focusValue();
}

void ValueEdit::saveClick() {
    if (!ds_ || !ds_->isOpen() || ds_->isEmpty()) return;
    writeValues(*ds_, def_, texts());
    // Focus moves to 下一条, ready to step to the next row.
    Button4->setFocus(Qt::OtherFocusReason);
}

void ValueEdit::priorClick() {
    if (!ds_ || !ds_->isOpen() || ds_->isEmpty()) return;
    // The dataset decides what prior() and next() do at the ends; showRecord() then shows
    // whichever row is current.
    ds_->prior();
    showRecord();
}

void ValueEdit::nextClick() {
    if (!ds_ || !ds_->isOpen() || ds_->isEmpty()) return;
    ds_->next();
    showRecord();
}

void ValueEdit::leave(const QString& box) {
    // The hook edits a copy of every box text, and the copy is written back whole, so the hook may
    // change any box.
    if (!def_.onLeave) return;
    ValueTexts t = texts();
    def_.onLeave(t, box);
    setTexts(t);
}

void ValueEdit::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // shown_ limits loading to the first show, so a later show event leaves typed texts alone.
    if (shown_) return;
    shown_ = true;
    run([this] { showRecord(); });
}

void ValueEdit::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    // The list window is raised only when the close was accepted.
    if (e->isAccepted() && list_) {
        list_->raise();
        list_->activateWindow();
    }
}

bool ValueEdit::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<QLineEdit*>(o)) {
            const QString name = box->objectName();
            run([this, name] { leave(name); });
        }
    } else if (e->type() == QEvent::KeyPress && w) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QString name = w->objectName();
            QString next;
            // Enter first follows an explicit jump, then the next name in enterOrder (the last
            // name goes to Button1); a button not listed handles Enter itself; any other widget
            // keeps focus.
            if (def_.enterJumps.contains(name)) {
                next = def_.enterJumps.value(name);
            } else if (const int i = def_.enterOrder.indexOf(name); i >= 0) {
                next = i + 1 < def_.enterOrder.size() ? def_.enterOrder[i + 1] : QStringLiteral("Button1");
            } else if (qobject_cast<QPushButton*>(w)) {
                return false;   // Enter on a button presses it
            }
            if (!next.isEmpty()) {
                QWidget* to = boxes_.value(next);
                // A target that is not a box is looked up among the buttons by object name.
                if (!to) to = findChild<QPushButton*>(next);
                if (to) to->setFocus(Qt::TabFocusReason);
            }
            return true;   // Enter never closes the window
        }
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            const int i = order_.indexOf(w);
            if (i >= 0) {
                const int n = order_.size();
                // Adding n - 1 instead of subtracting 1 keeps the index non-negative, so Up on the
                // first box wraps to the last button.
                order_[(i + (k->key() == Qt::Key_Down ? 1 : n - 1)) % n]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace masterdata
