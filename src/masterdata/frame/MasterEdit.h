#pragma once
// The edit window every master table shares: it stays on top, adds (recordEditMode "T") or
// modifies (recordEditMode "F", recordKey = the row's intno) one record on its list's current
// row, switches to modify mode after each save, and moves through the list with four
// navigation buttons. The table's own window builds its boxes and writes the record.
#include "masterdata/frame/EditBoxes.h"

#include <QPointer>
#include <QVector>
#include <QWidget>
#include <utility>

class QPushButton;
class QToolButton;
class QHBoxLayout;

namespace kit::db {
class Dataset;
}

namespace masterdata {

// The boxes of an edit window bound to the texts of its form: a line edit or a combo box per
// member.
template <class Form>
using BoxBindings = QVector<std::pair<QString Form::*, QWidget*>>;
QString boxText(const QWidget* box);
void setBoxText(QWidget* box, const QString& text);
template <class Form>
Form readBoxes(const BoxBindings<Form>& boxes) {
    Form f;
    for (const auto& [member, box] : boxes) f.*member = boxText(box);
    return f;
}
template <class Form>
void writeBoxes(const BoxBindings<Form>& boxes, const Form& f) {
    for (const auto& [member, box] : boxes) setBoxText(box, f.*member);
}

class MasterList;
class PictureBox;

class MasterEdit : public QWidget {
    Q_OBJECT
public:
    MasterEdit(MasterList* list, const QString& windowClass, const QString& caption, QWidget* parent = nullptr);

    MasterList* list() const { return list_; }
    kit::db::Dataset* dataset() const;

    QPushButton* Button1;   // "保存"
    QPushButton* Button2;   // "新增"
    QPushButton* Button5;   // "返回"
    QToolButton* BitBtn1;   // 首记录
    QToolButton* BitBtn3;   // 上一条
    QToolButton* BitBtn4;   // 下一条
    QToolButton* BitBtn2;   // 末记录

    // The row holding the buttons (the table's window lays out its boxes above it).
    QHBoxLayout* buttonRow() const { return buttons_; }

    static bool addMode();   // recordEditMode is not "F"

public slots:
    // Fills the window for the mode (shown, and again by the navigation buttons).
    virtual void showRecord() = 0;
    virtual void saveClick() = 0;
    virtual void newClick() = 0;
    // Navigation: the list's current row moves; modify mode on that row.
    void firstClick() { navigate(0); }
    void priorClick() { navigate(1); }
    void nextClick() { navigate(2); }
    void lastClick() { navigate(3); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void run(const std::function<void()>& f) const;
    // After 保存: the box at fault takes the focus; a saved record forgets the picture chosen
    // for it and 新增 takes the focus.
    void afterSave(const SaveResult& r, QWidget* codeBox, QWidget* nameBox, PictureBox* picture);
    // 新增 begins: the picture hidden and forgotten, add mode.
    void beginNew(PictureBox* picture);
    // The title panel "Panel1" across the top of a window of fixed width.
    void addTitlePanel(const QString& title);

private:
    void navigate(int how);
    QPointer<MasterList> list_;
    QHBoxLayout* buttons_;
    bool shown_ = false;
};

} // namespace masterdata
