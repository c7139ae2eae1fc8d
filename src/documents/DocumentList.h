#pragma once
// The document list of a family (Tfrin_mlist and its siblings) over the data module's header
// dataset AQoutlist as the main window's opener prepared it: "查找单据" (findbill) by number,
// date, partner code or the beginning of the partner's name, "新开单" (ToolButton5), "明细单"
// (detail, or a double click) and "返回" (quit). Posted rows are blue, reversed rows red. It
// reads its rows again after a document of its family has changed.
#include "documents/engine/Family.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;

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

class DocumentList : public QWidget {
    Q_OBJECT
public:
    DocumentList(app::Tfrdm& dm, const Family& family, QWidget* parent = nullptr);

    const Family& family() const { return family_; }

    QToolBar* ToolBar1;
    QToolButton* findbill;
    QToolButton* ToolButton5;
    QToolButton* detail;
    QToolButton* quit;
    QComboBox* ComboBox1;     // find mode
    QLineEdit* Edit12;        // find text
    kit::ui::DbGrid* DBGrid1;

    // The statement of a find (nullopt: an unknown mode, or a refused date).
    struct Find {
        QString sql;
        QVariantMap params;
    };
    std::optional<Find> findStatement() const;

public slots:
    void findbillClick();
    void ToolButton5Click();   // new document
    void detailClick();        // open the current document
    void ComboBox1Change();
    void ComboBox1Typed();     // the mode edited by typing
    void Edit12DblClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    kit::db::Dataset& headerDataset() const;
    QString dateMode() const;
    QString codeMode() const;   // the find modes of the partner's code and name
    QString nameMode() const;
    void openForm(QWidget* form);
    // The family's entry form or posted viewer (single-record families: their own forms).
    QWidget* makeForm(bool viewer);
    void reread();

    app::Tfrdm& dm_;
    const Family& family_;
    bool stale_ = false;
    bool finding_ = false;
};

// Registers the list of a family with the main window's openers (its entry form and posted
// viewer are opened by the list).
void registerFamilyWindows(const Family& family);

} // namespace documents
