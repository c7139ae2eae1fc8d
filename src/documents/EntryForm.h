#pragma once
// The entry form of a family (Tfrin_mdetail and its siblings): it creates a new document or
// opens an unposted one (newDocFlag, currentKey) and runs the commands of its tool bar
// through the document service: "  新增&A  " (ToolButton1), "删除&D" (ToolButton2), "刷新&R"
// (ToolButton3), "过帐&O" (ToolButton4), "打印&P" (ToolButton5), "作废&C" (ToolButton6),
// "退回&Q" (ToolButton7). Grid edits are written to the line table at once; the header boxes
// are written by refresh, leave and post. After each command that wrote, the form reads its
// lines again, so what it shows is what the file holds.
#include "documents/DocumentForm.h"

#include <QPointer>
#include <functional>

class QMenu;

namespace documents {

class EntryForm : public DocumentForm {
    Q_OBJECT
public:
    EntryForm(app::Tfrdm& dm, const Family& family, QWidget* parent = nullptr);

    QLineEdit* Edit12 = nullptr;   // item code entry
    QLineEdit* Edit11 = nullptr;   // history copy (families that have one)
    QMenu* PopupMenu1 = nullptr;   // the grid's commands (purchase returns), or its item pick (N3)

    bool isNew() const { return isNew_; }
    // The header boxes as refresh, leave and post write them.
    HeaderInput input() const;
    // The checks before something is picked into the current line: no line, or the
    // carried-forward line, refuses ("明细表中的没有记录,请先按新增！"); a line without its number
    // answers false (the command stops silently). A pending edit is written.
    bool lineForPick();
    // The family's item list as picker into the current line.
    void pickItem();
    // The grid's focus on that column of the current line.
    void focusColumn(const QString& field);
    void refreshForCommand() override;

public slots:
    void FormShow();
    void ToolButton1Click();   // add line
    void ToolButton2Click();   // delete line
    void ToolButton3Click();   // refresh
    void ToolButton4Click();   // post
    void ToolButton5Click();   // print
    void ToolButton6Click();   // void
    void ToolButton7Click();   // leave
    void Edit2Exit();          // partner lookup
    void Edit2DblClick();      // partner picker (also the "…" button)
    void Edit16DblClick();     // employee picker
    void Edit10DblClick();     // account picker
    void Edit6DblClick();      // date picker
    void DBGrid1DblClick();    // the family's double click, or its item list as picker
    void Edit12KeyPress();     // Enter in the item code box
    void Edit11KeyPress();     // Enter in the history box
    void gridEnter();          // Enter in the line grid

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closed() override;
    void reloadDocument() override;
    // The document is posted (at another workstation): shown as it stands, printing and
    // leaving only.
    void showPosted();

private:
    void refresh();
    // The partner lookup of Edit2; false when not found (its message shown).
    bool partnerLookup(bool write);
    void applyRights();
    void fillWarehouses();
    void fillCurrencies();
    bool gridEmpty() const;
    bool currentCarried() const;
    int columnOf(const QString& field) const;
    void columnLeft(int previous, int current);
    // The column of the next line in the grid (of the current one on the last line).
    void focusNextLine(const QString& field);
    void showPopup(const QPoint& at);
    // Opens a picker from a box (or the grid) of the form: the box has the focus, and has it
    // again when the picker that held the form closes.
    void openPickerFrom(QWidget* from, const std::function<void()>& open);

    bool isNew_ = false;
    bool shown_ = false;
    bool refreshing_ = false;
    bool leaving_ = false;   // 退回 runs: no partner lookup
    QPointer<QWidget> pickedFrom_;   // where the focus goes back once the picker that holds the form closes
};

} // namespace documents
