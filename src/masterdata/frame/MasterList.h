#pragma once
// The list window every master table shares: a maximised window with a tool bar, the search
// option box and search box beside it, a grid over the data module's query of the table and a
// status line that tells how to pick. A description per table gives captions, columns, search
// options and order; the table's own window adds its tool buttons and commands.
//
// Picker protocol: the calling window sets pickerCaller and opens the list with openPicker();
// the list holds a guarded pointer to that window, keeps it disabled while the list is open
// and enables it again when the list closes (the main window when opened from the menu). The
// select action ("选中" or a double click) does nothing while pickerCaller is 0; otherwise the
// table's window writes the chosen record into the caller (only while the caller is still
// open: a pick never lands in a closed window) and the list closes itself.
#include "kit/ui/DatasetModel.h"
#include "masterdata/frame/Marks.h"
#include "masterdata/frame/Search.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QLineEdit;
class QToolBar;
class QToolButton;
class QHBoxLayout;

namespace kit::db {
class Dataset;
}
namespace kit::ui {
class DbGrid;
}
namespace app {
class Tfrdm;
}

namespace masterdata {

struct MasterTable {
    QString table;                       // "material"
    QString dataset;                     // data module query: "AQmaterial"
    QString windowClass;                 // "TFrmaterial"
    QString caption;                     // "材料配件库"
    QString statusText;                  // how to pick
    QString gridHint;                    // tool tip of the grid
    QList<SearchOption> searchOptions;   // the option box, in order
    QString defaultOption;               // the option box's text when shown
    QString orderBy;                     // "name,id"
    QVector<kit::ui::GridColumn> columns;
    int keyWidth = 10;                   // width of intno
    // Box pickers (customers, suppliers, accounts, departments, employees): the caller code
    // names the box of the calling window that receives the current row's pickField.
    QHash<int, QString> pickBoxes;
    QString pickField = QStringLiteral("id");
    bool trimPick = false;               // the employee list writes the trimmed name
    // The option box takes typed text; emptied, the grid's current column chooses the option
    // (grid column index to option label; any other column leaves the list as it is).
    bool optionEditable = false;
    QHash<int, QString> columnOptions;
    // The selection mark szbj (materials, products): the grid column of "选" (-1: none). Marked
    // rows are drawn blue; a click in that column or Space there toggles the mark and posts it.
    int markColumn = -1;
    QString markStamp;                   // column stamped when a mark changes (materials: stime)
    int alertColumn = -1;                // a column drawn in red (the stock)
    bool wheelStepsRows = false;         // each wheel step over the grid moves one row
};

// A print button of a list: object name, caption, action.
struct ListTool {
    QString objectName;
    QString caption;
    std::function<void()> action;
};

class MasterList : public QWidget {
    Q_OBJECT
public:
    MasterList(app::Tfrdm& dm, const MasterTable& table, QWidget* parent = nullptr);
    ~MasterList() override;

    const MasterTable& table() const { return table_; }
    app::Tfrdm& dm() const { return dm_; }
    kit::db::Dataset* dataset() const { return ds_; }

    QToolBar* ToolBar1;
    QComboBox* ComboBox1;     // search option
    QLineEdit* Edit1;         // search text
    kit::ui::DbGrid* DBGrid1;
    QLabel* StatusBar1;

    // The common tool bar: "  添加  " (ToolButton1), "修改" (ToolButton2), "删除" (ToolButton3),
    // "选中" (ToolButton7, when withSelect), "查找" (ToolButton6), the window's prints, and the
    // exit button (ToolButton15).
    void addStandardTools(const QList<ListTool>& prints, bool withSelect = true,
                          const QString& exitCaption = QStringLiteral("退出"));
    // Data rights of the list (indexes into permit1..permit8): without the view right the
    // refusal "该用户无查看权限！" and the window closes (false); without the change right the
    // add, modify and delete buttons are disabled; without the print right the columns are
    // hidden and the print buttons disabled. The administrator holds every right.
    // changeTools: further buttons that need the change right.
    bool applyDataRights(int view, int change, int print, const QList<int>& printColumns, const QStringList& printTools,
                         const QStringList& changeTools = {});
    // Adds a tool button at the end of the tool bar (objectName, caption, action run guarded).
    QToolButton* addTool(const QString& objectName, const QString& caption, std::function<void()> action);
    QToolButton* tool(const QString& objectName) const;
    // Shows or hides a tool button (a tool bar shows its buttons through actions).
    void setToolVisible(const QString& objectName, bool visible);
    // The grid's popup menu "PopupMenu1", made on first use, and an item added to it (objectName,
    // caption, action run guarded).
    QMenu* popupMenu();
    QAction* addMenuItem(const char* objectName, const QString& caption, std::function<void()> action);
    // The module switches of the options row: without production mode (probj) the production
    // tools and menu items are hidden, without accounting (zwbj) the money columns, for every
    // operator.
    void applySwitches(const QStringList& productionTools, const QList<QAction*>& productionItems,
                       const QList<int>& moneyColumns);
    // The search widgets' row (a table's window may add its own boxes, e.g. a warehouse box).
    QHBoxLayout* searchRow() const { return searchRow_; }

    // The window that opened the list (the main window or the picker's caller); null once it
    // has gone.
    QWidget* opener() const { return opener_; }
    void setOpener(QWidget* w);
    // Whether the caller of a pick is still there to take it.
    bool callerAlive() const;

    // Shows list as a picker for caller (pickerCaller set to code first, the list's dataset
    // opened as the caller left it when it is closed): the caller's window stays disabled until
    // the list closes, unless holdCaller is false (a list the caller owns and keeps working
    // beside, as the employee list).
    static void openPicker(QWidget* caller, MasterList* list, int code, bool holdCaller = true);
    // The same for a new list of type List on the data module.
    template <class List>
    static List* openPickerOf(app::Tfrdm& dm, QWidget* caller, int code, bool holdCaller = true) {
        auto* list = new List(dm);
        openPicker(caller, list, code, holdCaller);
        return list;
    }
    // Shows editor (an edit window of this list) without blocking; the list is disabled until it closes.
    void openEditor(QWidget* editor);

    // The statement a search runs for the current option and text (nullopt: unknown option).
    virtual std::optional<SearchStatement> searchStatement() const;

    // FormShow: what the window does when it is first shown (switches, rights, the first
    // search); nothing by default.
    virtual void formShow() {}

public slots:
    // "  添加  " and "修改": recordEditMode "T", or "F" with recordKey := the current row's intno
    // (nothing on an empty list); then the edit window of createEditor() is shown.
    virtual QWidget* addClick();
    virtual QWidget* modifyClick();
    virtual void deleteClick() {}
    // "查找": posts a pending change of the current row, replaces the query and reopens it; the
    // grid takes the focus. A date option whose text is no date shows the text followed by
    // "是无效日期!" and leaves the list as it is.
    void search();
    // A click in the mark column or Space there: toggles the current row's mark.
    virtual void markClick();
    // "选中" or a double click on the grid.
    void select();
    void exitClick() { close(); }

protected:
    // The edit window of the table (nullptr: none).
    virtual QWidget* createEditor() { return nullptr; }
    QWidget* openEdit(const QString& mode);
    // Writes the current record into the caller for code; false when the code names no target
    // of this list. Runs only while the caller is alive. By default: the box of pickBoxes.
    virtual bool writePick(int code);
    // Whether a pick resets pickerCaller to 0 (products, materials, employees).
    virtual bool resetsCallerOnPick() const { return false; }
    // The select while pickerCaller is 0 (employees open their edit window); nothing by default.
    virtual void selectWithoutCaller() {}
    // A click on a grid row, after the mark column's toggle (a window shows the row's flags).
    virtual void rowClicked() {}
    // The marks of the table (select all and clear all are the table's own commands).
    Marks marks() const;
    // The search text as the option chooses it (a warehouse box instead of the search box).
    virtual QString searchText() const;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // Runs f as a command of this window: refusals stop silently, errors are reported.
    void run(const std::function<void()>& f) const;

private:
    app::Tfrdm& dm_;
    MasterTable table_;
    kit::db::Dataset* ds_;
    QHBoxLayout* searchRow_;
    QPointer<QWidget> opener_;
    QMenu* popup_ = nullptr;
    bool shown_ = false;
};

// A read-only column of a list's grid, and the check-box column "选" of the selection mark.
kit::ui::GridColumn listColumn(const char* field, const char* caption);
kit::ui::GridColumn markGridColumn();
// A description with its table, data-module query, window class, caption and the grid's hint
// "要模糊查找,先点击查找列".
MasterTable listTable(const char* table, const char* dataset, const char* windowClass, const QString& caption);

// Applies a search statement to a dataset: closes it, replaces its text and parameters, opens it.
void applyStatement(kit::db::Dataset& ds, const SearchStatement& s);

// Writes text into the line edit named box of a picker's caller (a code box); false when the
// caller or the box is not there.
bool writeToBox(QWidget* caller, const QString& box, const QString& text);

} // namespace masterdata
