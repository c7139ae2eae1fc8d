/*
 * Runs an administrator's typed statements and queries on the system database, and converts a
 * second database opened from the configured file path. The Tfrdbcopy window passes the text box
 * to Console, binds its grid either to AQcom for query results or to Table2 (product of the second
 * database), and owns that second connection and dataset. Every Console action first checks
 * administrator rights, and every write runs inside a transaction that is committed only at its
 * end.
 */
#include "app/admin/Console.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "app/admin/AdminUi.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Schema.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Prompts.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace app {

namespace {

// Wraps a column name in double quotes and doubles any quote inside it, so my"col becomes
// "my""col".
QString quoteId(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace

// Drops only lines that are blank after trimming and joins the rest with newlines, so {"select 1",
// "   ", "from t"} gives "select 1\nfrom t".
QString Console::statementText(const QStringList& lines) {
    QStringList kept;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty()) kept << l;
    return kept.join(QLatin1Char('\n'));
}

bool Console::execute(const QString& text) {
    if (!requireAdmin()) return false;
    kit::db::Connection& con = dm_.ADOCon;
    // A batch runs statement by statement, all of them or none.
    const QStringList statements = kit::db::splitStatements(text);
    {
        // commit() is reached only after every statement has run, so an exception from execRaw
        // leaves this scope before the commit.
        kit::db::Transaction tx(con);
        for (const QString& s : statements) con.execRaw(s);
        tx.commit();
    }
    // AQcom is closed so that a grid showing an earlier query result stops showing rows this batch
    // may have changed.
    dm_.AQcom->close();
    kit::ui::info(QStringLiteral("处理完毕！"));
    return true;
}

bool Console::query(const QString& text) {
    if (!requireAdmin()) return false;
    // The same splitter as in execute decides the count, so "select 1; select 2" is refused while
    // a single statement with a trailing newline is accepted.
    if (kit::db::splitStatements(text).size() > 1) {
        kit::ui::warning(QStringLiteral("查表一次只能执行一条查询语句。"));
        return false;
    }
    kit::db::Dataset* q = dm_.AQcom;
    // The dataset is closed before its SQL is replaced, because the new text takes effect only on
    // the next open().
    q->close();
    q->setSql(text);
    q->open();
    kit::ui::info(QStringLiteral("可查看数据表了."));
    return true;
}

void Console::openMergeDatabase(kit::db::Connection& con) {
    // An already open connection is reused as it is, without checking the path again, so a changed
    // setting takes effect only on a fresh connection.
    if (con.isOpen()) return;
    QString path = Settings::mergeDatabasePath();
    if (!QFileInfo::exists(path)) throw kit::FileOpenError(QStringLiteral("无法打开数据库 %1").arg(path));
    con.open(path);
}

bool Console::merge(kit::db::Connection& second) {
    if (!requireAdmin()) return false;
    openMergeDatabase(second);
    if (!second.hasTable(QStringLiteral("kcsp")) || !second.hasTable(QStringLiteral("product")))
        throw kit::DatabaseError(QStringLiteral("表 kcsp 或 product 不存在"));
    // common collects product's column names, in product's own spelling and quoted, whose
    // lowercased form also appears among kcsp's columns. For example, kcsp (INTNO, Name) and
    // product (intno, name, price) give "intno","name".
    QStringList common;
    QStringList source;
    for (const kit::db::ColumnInfo& c : second.columns(QStringLiteral("kcsp"))) source << c.name.toLower();
    for (const kit::db::ColumnInfo& c : second.columns(QStringLiteral("product")))
        if (source.contains(c.name.toLower())) common << quoteId(c.name);
    kit::db::Transaction tx(second);
    second.execRaw(QStringLiteral("DELETE FROM product"));
    // With no shared column the insert is skipped, and product is left empty once the transaction
    // commits.
    if (!common.isEmpty()) {
        const QString cols = common.join(QLatin1Char(','));
        second.execRaw(QStringLiteral("INSERT INTO product (%1) SELECT %1 FROM kcsp").arg(cols));
    }
    tx.commit();
    return true;
}

bool Console::padKeys(kit::db::Connection& second) {
    if (!requireAdmin()) return false;
    openMergeDatabase(second);
    if (!second.hasColumn(QStringLiteral("product"), QStringLiteral("INTNO")))
        throw kit::DatabaseError(QStringLiteral("表 product 没有 INTNO 列"));
    kit::db::Transaction tx(second);
    // trim() runs before padding, so ' 42 ' becomes '0000000042', and a 12-character value keeps
    // its last 10 characters.
    second.execRaw(QStringLiteral("UPDATE product SET INTNO=substr('0000000000' || trim(INTNO), -10, 10) WHERE INTNO IS NOT NULL"));
    tx.commit();
    return true;
}

namespace admin {

Tfrdbcopy::Tfrdbcopy(Tfrdm& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setUpWindow(this, QStringLiteral("Tfrdbcopy"), QStringLiteral("成批数据转换、删除、合并"));
    resize(760, 560);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("SQL语句"));
    Memo1->setPlainText(QStringLiteral("update product set dj_n=round(dj_n*100)/100,dj_w=round\n"
                                       "(dj_w*100)/100,spmz=round\n"
                                       "(spmz*100)/100,spzz=round(spzz*100)/100"));
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->showMessage(QStringLiteral("Table1为源表,Table2为目标表,若表是服务器SQL-SERVER的表,则要用ODBC与database建立连接。"));
    Button1 = button(this, "Button1", QStringLiteral("SQlexe"));
    Button2 = button(this, "Button2", QStringLiteral("查表"));
    Button3 = button(this, "Button3", QStringLiteral("合并"));
    Button4 = button(this, "Button4", QStringLiteral("修改"));
    auto* buttons = new QGridLayout;
    buttons->addWidget(Button1, 0, 0);
    buttons->addWidget(Button2, 0, 1);
    buttons->addWidget(Button3, 0, 2);
    buttons->addWidget(Button4, 0, 3);
    // These seven buttons have no click handler. The loop below places them four to a row under
    // the action buttons: row 1 columns 0–3, then row 2 columns 0–2.
    const char* idle[][2] = {{"Button5", "删除"},       {"Bproduct", "Bproduct"},   {"Bconfigo", "Bconfigo"},
                             {"Bcustomer", "Bcustomer"}, {"Bmaterial", "Bmaterial"}, {"Bprovider", "Bprovider"},
                             {"Bbranch", "Bbranch"}};
    int col = 0;
    for (auto& i : idle) {
        QPushButton* b = button(this, i[0], QString::fromUtf8(i[1]));
        idleButtons << b;
        buttons->addWidget(b, 1 + col / 4, col % 4);
        ++col;
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Memo1, 1);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1, 2);
    lay->addWidget(StatusBar1);
    onClick(this, Button1, [this] { Button1Click(); });
    onClick(this, Button2, [this] { Button2Click(); });
    onClick(this, Button3, [this] { Button3Click(); });
    onClick(this, Button4, [this] { Button4Click(); });

    // The grid starts bound to the destination table of the conversions (not opened yet).
    second_ = std::make_unique<kit::db::Connection>();
    // The dataset refers to *second_, so it is created after the connection and must be destroyed
    // before it.
    table2_ = std::make_unique<kit::db::Dataset>(*second_, QStringLiteral("Table2"));
    table2_->setTableName(QStringLiteral("product"));
    DBGrid1->setDataset(table2_.get());
}

// The grid is unbound first, then the dataset is released before the connection it refers to.
Tfrdbcopy::~Tfrdbcopy() {
    DBGrid1->setDataset(nullptr);
    table2_.reset();
    second_.reset();
}

void Tfrdbcopy::closeEvent(QCloseEvent* e) {
    DBGrid1->setDataset(nullptr);
    dm_.AQcom->close();
    QWidget::closeEvent(e);
}

void Tfrdbcopy::ensureSecond() { Console::openMergeDatabase(*second_); }

void Tfrdbcopy::Button1Click() { Console(dm_).execute(Console::statementText(Memo1->toPlainText().split(QLatin1Char('\n')))); }

void Tfrdbcopy::Button2Click() {
    // The rights check happens here as well, so a refused user does not have the grid switched
    // away from Table2.
    if (!requireAdmin()) return;
    DBGrid1->setDataset(dm_.AQcom);
    Console(dm_).query(Console::statementText(Memo1->toPlainText().split(QLatin1Char('\n'))));
}

void Tfrdbcopy::Button3Click() {
    // table2_ is closed around the merge, so the grid does not keep showing product rows from
    // before the refill. merge's result is not used.
    table2_->close();
    ensureSecond();
    Console(dm_).merge(*second_);
    table2_->close();
}

void Tfrdbcopy::Button4Click() {
    ensureSecond();
    table2_->close();
    // Table2 is reopened only when padKeys returns true, that is, when the rights check passed and
    // the update was committed.
    if (Console(dm_).padKeys(*second_)) table2_->open();
}

} // namespace admin
} // namespace app
