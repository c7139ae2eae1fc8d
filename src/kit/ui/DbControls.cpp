/*
 * Binds a line edit, a plain-text box, a check box and a label to one field of a Dataset's current
 * row through a shared FieldLink. FieldLink follows the dataset's reset, cursor, row-change, state
 * and pre-post signals and calls back into each control's reload and store hooks. The editors
 * enter edit mode on the first keystroke and keep typed text apart through the modified flag. They
 * write that text to the field on commit, on focus loss, or on aboutToPost.
 */
#include "kit/ui/DbControls.h"

#include "kit/sys/Errors.h"

namespace kit::ui {

using kit::db::Dataset;
using kit::db::Field;
using kit::db::FieldType;

// ---------------------------------------------------------------- FieldLink

FieldLink::FieldLink(QWidget* control) : control_(control) {}

void FieldLink::bind(Dataset* dataset, const QString& fieldName) {
    // Rebinding cuts the old dataset's connections first, so a control follows only one dataset.
    for (const auto& c : links_) disconnect(c);
    links_.clear();
    ds_ = dataset;
    field_ = fieldName;
    auto doReload = [this](bool force) {
        if (reload) reload(force);
    };
    if (ds_) {
        // Reset, cursor moves and destruction force a reload, because the shown text now belongs
        // to another row or to none.
        links_ << connect(ds_, &Dataset::rowsReset, this, [doReload] { doReload(true); })
               << connect(ds_, &Dataset::currentChanged, this, [doReload] { doReload(true); })
               << connect(ds_, &Dataset::rowChanged, this, [this, doReload](int row) {
                      // A change to another row is ignored; an unforced reload keeps text that was
                      // typed but not yet stored.
                      if (ds_ && row == ds_->current()) doReload(false);
                  })
               << connect(ds_, &Dataset::stateChanged, this, [this, doReload] {
                      // After a post or cancel the field's stored value is what shows.
                      if (ds_ && !ds_->isEditing()) doReload(true);
                  })
               << connect(ds_, &Dataset::aboutToPost, this, [this] {
                      if (store) store();
                  })
               << connect(ds_, &QObject::destroyed, this, [doReload] { doReload(true); });
    }
    doReload(true);
}

Field* FieldLink::field() const {
    if (!ds_ || !ds_->isOpen()) return nullptr;
    return ds_->findField(field_);
}

bool FieldLink::canModify() const {
    const Field* f = field();
    return f && !ds_->readOnly() && f->type() != FieldType::Blob;
}

bool FieldLink::startEdit() {
    if (!ds_ || !ds_->isOpen()) return false;
    if (ds_->isEditing()) return true;
    kit::guarded([&] { ds_->edit(); }, senderName());
    // Edit mode is read again after the attempt, which may have failed; ds_ is a QPointer and is
    // null if the dataset was destroyed.
    return ds_ && ds_->isEditing();
}

QString FieldLink::senderName() const { return QString::fromLatin1(control_->metaObject()->className()); }

// ---------------------------------------------------------------- DbEdit

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), link_(this) {
    link_.reload = [this](bool force) { reload(force); };
    link_.store = [this] {
        // Untouched text is not stored, so the box's display form never overwrites the field's
        // value.
        if (!isModified()) return;
        Field* f = link_.field();
        if (!f) return;
        f->setText(text());   // an error stops the post; the typed text stays for correction
        setModified(false);
    };
    connect(this, &QLineEdit::textEdited, this, &DbEdit::onEdited);
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
    reload(true);
}

void DbEdit::setDataSource(Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }

void DbEdit::setReadOnly(bool on) {
    userReadOnly_ = on;
    reload(false);
}

void DbEdit::reload(bool force) {
    Field* f = link_.field();
    QLineEdit::setReadOnly(userReadOnly_ || !link_.canModify());
    // Text fields cap the box at their width; other types, or a width of 0, fall back to
    // QLineEdit's default of 32767.
    setMaxLength(f && f->type() == FieldType::Text && f->width() > 0 ? f->width() : 32767);
    if (!force && isModified()) return;
    QString t;
    // While focused the box shows the plain value for typing; without focus it shows the field's
    // display text.
    if (f) t = hasFocus() ? f->asString() : f->displayText();
    if (t != text()) setText(t);
    setModified(false);
}

void DbEdit::onEdited() {
    Dataset* ds = link_.dataset();
    if (!ds || ds->isEditing()) return;
    // Entering edit mode may move to a new row (an empty dataset appends); the typed text stays.
    const QString typed = text();
    const int pos = cursorPosition();
    // When edit mode is refused, the typed text is dropped and the field's value is shown again.
    if (!link_.startEdit()) {
        reload(true);
        return;
    }
    // Entering edit mode may reload the box, so the typed text and the cursor position are put
    // back.
    if (text() != typed) {
        setText(typed);
        setCursorPosition(pos);
    }
    setModified(true);
}

bool DbEdit::commit() {
    if (!isModified()) return true;
    Field* f = link_.field();
    if (!f) return false;
    const QString typed = text();
    bool ok = kit::guarded(
        [&] {
            // Throwing kit::Abort leaves the field unassigned when edit mode is refused.
            if (!link_.startEdit()) throw kit::Abort();
            f->setText(typed);
        },
        link_.senderName());
    // The modified flag is cleared whatever the outcome, so the forced reload shows the field's
    // value, also after a refusal.
    setModified(false);
    reload(true);
    return ok;
}

void DbEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!isModified()) {
        // The value as typed (plain number) while the box has the focus.
        Field* f = link_.field();
        if (f && text() != f->asString()) setText(f->asString());
    }
}

void DbEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    commit();
    // When nothing was typed, commit returns without reloading, so this switches the box from the
    // plain value back to the display text.
    if (!isModified()) reload(true);
}

// ---------------------------------------------------------------- DbMemo

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this) {
    link_.reload = [this](bool force) { reload(force); };
    link_.store = [this] {
        if (!document()->isModified()) return;
        Field* f = link_.field();
        if (!f) return;
        f->setText(toPlainText());
        document()->setModified(false);
    };
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::onChanged);
    reload(true);
}

void DbMemo::setDataSource(Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }

void DbMemo::setReadOnly(bool on) {
    userReadOnly_ = on;
    reload(false);
}

void DbMemo::reload(bool force) {
    QPlainTextEdit::setReadOnly(userReadOnly_ || !link_.canModify());
    if (!force && document()->isModified()) return;
    Field* f = link_.field();
    const QString t = f ? f->asString() : QString();
    // loading_ keeps onChanged from treating this programmatic change as typing.
    loading_ = true;
    if (t != toPlainText()) setPlainText(t);
    document()->setModified(false);
    loading_ = false;
}

void DbMemo::onChanged() {
    if (loading_) return;
    Dataset* ds = link_.dataset();
    if (!ds || ds->isEditing()) return;
    const QString typed = toPlainText();
    const int pos = textCursor().position();
    if (!link_.startEdit()) {
        reload(true);
        return;
    }
    if (toPlainText() != typed) {
        loading_ = true;
        setPlainText(typed);
        QTextCursor c = textCursor();
        c.setPosition(std::min<int>(pos, typed.size()));
        setTextCursor(c);
        loading_ = false;
    }
    // Marks the text as typed, so unforced reloads keep it and store writes it.
    document()->setModified(true);
}

bool DbMemo::commit() {
    if (!document()->isModified()) return true;
    Field* f = link_.field();
    if (!f) return false;
    const QString typed = toPlainText();
    bool ok = kit::guarded(
        [&] {
            if (!link_.startEdit()) throw kit::Abort();
            f->setText(typed);
        },
        link_.senderName());
    document()->setModified(false);
    reload(true);
    return ok;
}

void DbMemo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    commit();
}

// ---------------------------------------------------------------- DbCheckBox

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), link_(this) {
    link_.reload = [this](bool) { reload(); };
    connect(this, &QCheckBox::clicked, this, &DbCheckBox::onClicked);
    reload();
}

void DbCheckBox::setDataSource(Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }

void DbCheckBox::setReadOnly(bool on) {
    userReadOnly_ = on;
    reload();
}

void DbCheckBox::reload() {
    const bool ro = userReadOnly_ || !link_.canModify();
    // A read-only check box ignores the mouse and takes no focus, rather than being disabled.
    setAttribute(Qt::WA_TransparentForMouseEvents, ro);
    setFocusPolicy(ro ? Qt::NoFocus : Qt::StrongFocus);
    Field* f = link_.field();
    const bool on = f && f->asBoolean();
    if (isChecked() != on) setChecked(on);
}

void DbCheckBox::onClicked(bool checked) {
    Field* f = link_.field();
    if (!f) {
        reload();
        return;
    }
    kit::guarded(
        [&] {
            if (!link_.startEdit()) throw kit::Abort();
            // Only the edit buffer changes; the row is written by a later post.
            f->setValue(checked);
        },
        link_.senderName());
    // Reloading shows the field's value, which undoes the click if the assignment was refused.
    reload();
}

// ---------------------------------------------------------------- DbLabel

DbLabel::DbLabel(QWidget* parent) : QLabel(parent), link_(this) {
    // A label holds no typed text, so force is ignored.
    link_.reload = [this](bool) {
        Field* f = link_.field();
        setText(f ? f->displayText() : QString());
    };
}

void DbLabel::setDataSource(Dataset* dataset, const QString& fieldName) { link_.bind(dataset, fieldName); }

} // namespace kit::ui
