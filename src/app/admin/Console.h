#pragma once
// The data-processing console "成批数据转换、删除、合并": the administrator runs statements typed
// into a text box against the database (this is the window's job: the text runs as typed,
// inside a transaction, so a failing statement changes nothing), looks at the rows a query
// returns, and converts a second database (the file named by the setting console/mergeDatabase):
// its table product is refilled from its table kcsp, and product's INTNO is zero-filled.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace kit::db {
class Connection;
class Dataset;
}
namespace kit::ui {
class DbGrid;
}

namespace app {

class Tfrdm;

class Console {
public:
    explicit Console(Tfrdm& dm) : dm_(dm) {}

    // The box's lines in order without those blank after trimming; the rest unchanged.
    static QString statementText(const QStringList& lines);

    // Runs the text as typed on the system's database (no parameters: a colon stays a
    // colon) in one transaction, closes AQcom and shows "处理完毕！". Several statements
    // separated by semicolons run one after another inside that transaction.
    bool execute(const QString& text);
    // Opens the text as a query in AQcom and shows "可查看数据表了."; a text of several
    // statements is refused with "查表一次只能执行一条查询语句。".
    bool query(const QString& text);

    // The second database's connection (opened on first use; a missing file is an error).
    static void openMergeDatabase(kit::db::Connection& con);
    // Empties product of the second database and appends every row of kcsp (columns matched
    // by name), in one transaction: a failure leaves product as it was.
    bool merge(kit::db::Connection& second);
    // Rewrites product.INTNO as its trimmed value left-padded with zeros to 10 characters
    // (a longer value keeps its last 10), in one transaction.
    bool padKeys(kit::db::Connection& second);

private:
    Tfrdm& dm_;
};

namespace admin {

class Tfrdbcopy : public QWidget {
    Q_OBJECT
public:
    explicit Tfrdbcopy(Tfrdm& dm, QWidget* parent = nullptr);
    ~Tfrdbcopy() override;

    QPlainTextEdit* Memo1;
    kit::ui::DbGrid* DBGrid1;
    QStatusBar* StatusBar1;
    QPushButton *Button1, *Button2, *Button3, *Button4;   // SQlexe, 查表, 合并, 修改
    QList<QPushButton*> idleButtons;                      // 删除, Bproduct ... Bbranch: no action

    void Button1Click();   // SQlexe
    void Button2Click();   // 查表
    void Button3Click();   // 合并
    void Button4Click();   // 修改

    // The destination table of the conversions (product of the second database).
    kit::db::Dataset* table2() const { return table2_.get(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ensureSecond();
    Tfrdm& dm_;
    std::unique_ptr<kit::db::Connection> second_;
    std::unique_ptr<kit::db::Dataset> table2_;
};

} // namespace admin
} // namespace app
