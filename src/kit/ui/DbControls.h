#pragma once
// Controls bound to one field of a dataset: they show the current row's value and follow the
// cursor. Typing puts the dataset into edit mode; the typed text is stored in the field (through
// its set-text hook) when the control is left or Enter is pressed, and at the latest when the
// dataset posts; the row is written by the post (explicit, or when the dataset moves).
#include "kit/db/Dataset.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

namespace kit::ui {

// The binding shared by the controls.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget* control);
    void bind(kit::db::Dataset* dataset, const QString& fieldName);
    kit::db::Dataset* dataset() const { return ds_; }
    QString fieldName() const { return field_; }
    // The field in the open result; nullptr while closed or when the result lacks it.
    kit::db::Field* field() const;
    // Whether the field can be changed now.
    bool canModify() const;
    // Puts the dataset into edit mode (reported when refused); true when it is editing.
    bool startEdit();
    QString senderName() const;

    // Shows the field's value; force: also over text the operator has typed but not stored.
    std::function<void(bool force)> reload;
    // Stores typed text into the field before a post (may throw to stop the post).
    std::function<void()> store;

private:
    QWidget* control_;
    QPointer<kit::db::Dataset> ds_;
    QString field_;
    QVector<QMetaObject::Connection> links_;
};

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void setDataSource(kit::db::Dataset* dataset, const QString& fieldName);
    kit::db::Dataset* dataset() const { return link_.dataset(); }
    QString fieldName() const { return link_.fieldName(); }
    kit::db::Field* field() const { return link_.field(); }
    // Read-only by choice; the box is also read-only while the field cannot be changed.
    void setReadOnly(bool on);
    // Stores the typed text in the field now. False when it was refused (reported; the box
    // shows the field's value again).
    bool commit();
    // Shows the field's value again, dropping typed text.
    void refresh() { reload(true); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void reload(bool force);
    void onEdited();
    FieldLink link_;
    bool userReadOnly_ = false;
};

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    void setDataSource(kit::db::Dataset* dataset, const QString& fieldName);
    kit::db::Dataset* dataset() const { return link_.dataset(); }
    QString fieldName() const { return link_.fieldName(); }
    void setReadOnly(bool on);
    bool commit();
    void refresh() { reload(true); }

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void reload(bool force);
    void onChanged();
    FieldLink link_;
    bool userReadOnly_ = false;
    bool loading_ = false;
};

// A yes/no field as a check box: a click changes the field in the edit buffer (no post).
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(const QString& text = QString(), QWidget* parent = nullptr);
    void setDataSource(kit::db::Dataset* dataset, const QString& fieldName);
    kit::db::Dataset* dataset() const { return link_.dataset(); }
    QString fieldName() const { return link_.fieldName(); }
    void setReadOnly(bool on);

private:
    void reload();
    void onClicked(bool checked);
    FieldLink link_;
    bool userReadOnly_ = false;
};

// A field's display text as a label.
class DbLabel : public QLabel {
    Q_OBJECT
public:
    explicit DbLabel(QWidget* parent = nullptr);
    void setDataSource(kit::db::Dataset* dataset, const QString& fieldName);

private:
    FieldLink link_;
};

} // namespace kit::ui
