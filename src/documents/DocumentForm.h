#pragma once
// What the entry form and the posted viewer of a family share: the tool bar, the header
// boxes with their labels (Edit1 单号, Edit2 partner code with its "…" button, Edit3 partner
// name, Edit4 联系人, Edit16 负责人, Edit6 日期, Edit9 remark, the warehouse, Edit10 account),
// the family's total boxes and its own header boxes, the line grid DBGrid1 on the family's line
// dataset (AQoutdetail unless the family names another) and the status bar. Neither window has
// a close box (a maximise box only): they close through their commands.
#include "documents/engine/DocumentService.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class QMenu;

namespace app {
class Tfrdm;
}
namespace kit::ui {
class DbGrid;
}
namespace kit::db {
class Dataset;
}

namespace documents {

class DocumentForm : public QWidget {
    Q_OBJECT
public:
    DocumentForm(app::Tfrdm& dm, const Family& family, bool viewer, QWidget* parent = nullptr);
    ~DocumentForm() override;

    const Family& family() const { return service_.family(); }
    DocumentService& service() { return service_; }
    QString key() const { return key_; }
    app::Tfrdm& dm() const { return dm_; }
    bool isViewer() const { return viewer_; }
    // The data module's datasets the form works on (the family's).
    kit::db::Dataset& lineDataset() const;
    kit::db::Dataset& headerDataset() const;
    // The line number of the current line; empty without one.
    QString currentLineNo() const;
    // Writes a cell being typed into and a pending line edit.
    void postPending();
    // What a family's own command runs first: the entry form's refresh (the viewer: nothing).
    virtual void refreshForCommand() {}
    // Runs a command of the form (runCommand): a document voided or deleted at another
    // workstation meanwhile is said and the form closes; a header another workstation changed
    // is said and the form shows the document as it now stands.
    bool command(const std::function<void()>& f, const QString& sender = QString());
    // The same for a command whose failure the family says in a text of its own (runGuarded).
    bool commandGuarded(const std::function<void()>& f, const QString& failureText, const QString& sender = QString());

    QToolBar* ToolBar1;
    QLineEdit* Edit1;        // 单号
    QLineEdit* Edit2;        // partner code
    QToolButton* SpeedButton1;  // "…": the partner picker
    QLineEdit* Edit3;        // partner name
    QLineEdit* Edit4;        // 联系人
    QLineEdit* Edit16;       // 负责人
    QLineEdit* Edit6;        // 日期
    QLineEdit* Edit9;        // remark
    QComboBox* ComboBox1 = nullptr;   // warehouse (entry form)
    QLineEdit* Edit18 = nullptr;      // warehouse (posted viewer; the family may name it otherwise)
    QComboBox* statusCombo = nullptr; // the status of families that have one ("ComboBox2", entry form)
    QLineEdit* statusBox = nullptr;   // the status shown in the posted viewer
    QLineEdit* Edit10 = nullptr;      // cash/bank account
    QComboBox* ComboBox2 = nullptr;   // currency (entry form; the viewer shows it in Edit17)
    kit::ui::DbGrid* DBGrid1;
    QLabel* StatusBar1;

    // A box by name (header, totals, code entry, history) and its label.
    QLineEdit* box(const QString& name) const;
    QLabel* labelOf(QWidget* box) const;
    QToolButton* tool(const QString& name) const;
    // The tool button of a command (the family may name it otherwise); null when the form has none.
    QToolButton* toolFor(Command c) const;
    // A tool button shown or hidden (a tool bar shows its buttons through actions).
    void setToolVisible(const QString& name, bool visible);
    bool toolVisible(const QString& name) const;
    // Whether a tool button can be used now: shown and enabled.
    bool toolUsable(const QString& name) const;
    // A check box of the family's own on the tool bar; null when the form has none of that name.
    QCheckBox* check(const QString& name) const;

protected:
    // The tool bar: the family's tools or `defaults`; the frame's commands go to `handler`,
    // the family's own run through the form's command handling.
    void buildTools(const QVector<ToolSpec>& family, const QVector<ToolSpec>& defaults,
                    const std::function<void(Command)>& handler);
    // The tools and the family's own boxes shown by their specs' rules.
    void applyToolRules();
    QToolButton* addTool(const QString& name, const QString& caption, void (DocumentForm::*slot)() = nullptr);
    QLineEdit* addBox(const QString& name, const QString& caption, int row, int col, int width = 0, int span = 1);
    void addLabelled(QWidget* w, const QString& caption, int row, int col, int span = 1);
    // The totals row and the boxes below the grid (code entry and history copy of the entry form).
    void buildTotals(const QVector<FormBox>& boxes, QGridLayout* grid, int row);
    // Header boxes from a header row.
    void showHeader(const Header& h);
    void showTotals(const Header& h);
    // The grid's columns: hidden, read-only and money columns by the form's access.
    void applyColumns(const QVector<GridColumnSpec>& cols, bool editable, const QStringList& locked, bool money);
    // Money boxes, their captions and the account box shown or hidden.
    void showMoney(bool boxes, bool captions, bool account);
    // The lines of the document into the line dataset, standing on line `lineNo` when given.
    void readLines(const QString& lineNo = QString(), int column = -1);
    // The family's own header boxes: the box of each, and their values from the header row.
    const QVector<QPair<ExtraBox, QLineEdit*>>& extraBoxes() const { return extras_; }
    void showExtras(const QString& key);
    // Closing through a command (the window has no close box).
    void closeByCommand();
    void closeEvent(QCloseEvent* e) override;
    virtual void closed() {}
    // Shows the document again as the file holds it (after a refused write of its header).
    virtual void reloadDocument() {}
    // The line dataset's writes (cells, lines added or deleted, picks into the current line)
    // go through only while this document is there and unposted, checked inside each write's
    // transaction. A refused write is said; the form then closes (the document is gone) or
    // reads the document again (it is posted).
    void guardLineWrites();
    void unguardLineWrites();
    // Reads the document again once the program is back in its event loop (once, however many
    // writes were refused meanwhile).
    void scheduleReload();
    // Drops a cell being typed into and a pending line edit, writing nothing.
    void dropPending();

    app::Tfrdm& dm_;
    DocumentService service_;
    QString key_;
    QGridLayout* header_;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QAction*> toolActions_;
    QHash<QWidget*, QLabel*> labels_;
    QVector<FormBox> totals_;
    QVector<QPair<ExtraBox, QLineEdit*>> extras_;
    QVector<ToolSpec> toolSpecs_;
    bool viewer_ = false;
    bool closing_ = false;
    bool posted_ = false;           // the document shows as posted: nothing of this form is written
    bool writeRefused_ = false;     // a write of the line dataset was refused since it was last cleared
    bool reloadScheduled_ = false;
};

} // namespace documents
