/*
 * Implements the warehouse register and the five code lists on the shared connection dm_.ADOCon
 * and the data module's datasets. Rows of both kinds carry a zero-padded 10-digit text key in
 * intno, made by nextKeyOf from the highest key so far. Warehouses::save reads recordEditMode and
 * recordKey from the shared state, checks the code and the name, writes in a transaction, puts
 * AQstore on the saved row and sets recordEditMode to "F". CodeList::save writes, then reopens the
 * list's dataset. Search captions map to fixed store columns, so only those column names are put
 * into SQL.
 */
#include "app/admin/Warehouses.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/SearchText.h"
#include "kit/db/Transaction.h"
#include "kit/ui/Prompts.h"

namespace app {

namespace {

// Because every key is padded to the same width, a descending text order also gives the largest
// number. Example: a last key of "0000000041" gives 42, then "000000000042".right(10) gives
// "0000000042". An empty table gives "0000000001".
QString nextKeyOf(kit::db::Connection& con, const QString& table) {
    // table is one of this file's fixed names.
    QVariant last = con.scalar(QStringLiteral("SELECT intno from %1 order by intno desc limit 1").arg(table));
    // An invalid QVariant means the table has no rows. A key that is not a number converts to 0,
    // so it also gives 1.
    qint64 n = last.isValid() ? last.toString().trimmed().toLongLong() + 1 : 1;
    return (QStringLiteral("0000000000") + QString::number(n)).right(10);
}

struct SearchColumn {
    const char* caption;
    const char* column;
};

// Each search caption is paired with its store column. Only these column names are ever put into
// the search SQL.
const SearchColumn kSearch[] = {
    {"编号", "id"}, {"名称", "name"}, {"电话", "tel"}, {"传真", "fax"}, {"手机", "movetel"}, {"联系人", "persondeal"},
};

// Looks a caption up by exact match. It answers nullptr for an unknown caption, which search and
// searchWidth both check for.
const SearchColumn* findSearch(const QString& caption) {
    for (const SearchColumn& c : kSearch)
        if (caption == QString::fromUtf8(c.caption)) return &c;
    return nullptr;
}

} // namespace

QString Warehouses::nextKey() { return nextKeyOf(dm_.ADOCon, QStringLiteral("store")); }

const QStringList& Warehouses::searchColumns() {
    static const QStringList l = [] {
        QStringList r;
        for (const SearchColumn& c : kSearch) r << QString::fromUtf8(c.caption);
        return r;
    }();
    return l;
}

int Warehouses::searchWidth(const QString& column) {
    const SearchColumn* found = findSearch(column);
    // A caption that is not in the table gets the width 255.
    return found ? kit::db::searchWidth(dm_.ADOCon, QStringLiteral("store"), QString::fromLatin1(found->column)) : 255;
}

bool Warehouses::search(const QString& column, const QString& text) {
    const SearchColumn* found = findSearch(column);
    if (!found) return false;
    kit::db::Dataset* q = dm_.AQstore;
    q->close();
    q->setSql(QStringLiteral("SELECT * from store"));
    // An empty search term leaves the plain SELECT, which lists every warehouse.
    if (!kit::db::searchTerm(text).isEmpty()) {
        q->addSql(QStringLiteral("WHERE (%1 like :p1)").arg(QString::fromLatin1(found->column)));
        q->setParam(QStringLiteral("p1"), QStringLiteral("%") + kit::db::searchTerm(text) + QStringLiteral("%"));
    }
    q->open();
    return true;
}

WarehouseFields Warehouses::current() {
    WarehouseFields f;
    kit::db::Dataset* q = dm_.AQstore;
    // A closed or empty dataset gives all fields empty.
    if (!q->isOpen() || q->isEmpty()) return f;
    auto v = [&](const char* n) { return q->fieldByName(QString::fromLatin1(n)).asString(); };
    f = {v("id"), v("name"), v("tel"), v("fax"), v("movetel"), v("email"), v("addr"), v("persondeal")};
    return f;
}

WarehouseSave Warehouses::save(const WarehouseFields& f) {
    MainState& s = state();
    // Any mode other than "F" counts as adding, not just "T".
    const bool adding = s.recordEditMode != QLatin1String("F");
    kit::db::Connection& con = dm_.ADOCon;
    if (f.id.isEmpty()) {
        kit::ui::info(QStringLiteral("编号不能为空!"));
        return WarehouseSave::EmptyCode;
    }
    // When changing a row, the row itself (intno = recordKey) is left out of the count, so keeping
    // its own code is not a duplicate.
    auto codeTaken = [&] {
        if (adding) return con.scalar(QStringLiteral("SELECT count(*) from store where id=:p1"), {{QStringLiteral("p1"), f.id}}).toInt() > 0;
        return con.scalar(QStringLiteral("SELECT count(*) from store where id=:p1 and intno<>:p2"),
                          {{QStringLiteral("p1"), f.id}, {QStringLiteral("p2"), s.recordKey}})
                   .toInt() > 0;
    };
    if (codeTaken()) {
        kit::ui::info(QStringLiteral("该编号已存在,不能再录入！ "));
        return WarehouseSave::DuplicateCode;
    }
    // A name that is already used only raises a question. Answering no returns NameCancelled, and
    // nothing is written.
    int sameName = adding ? con.scalar(QStringLiteral("SELECT count(*) from store where name=:p1"), {{QStringLiteral("p1"), f.name}}).toInt()
                          : con.scalar(QStringLiteral("SELECT count(*) from store where name=:p1 and intno<>:p2"),
                                       {{QStringLiteral("p1"), f.name}, {QStringLiteral("p2"), s.recordKey}})
                                .toInt();
    if (sameName > 0 && !kit::ui::confirm(QStringLiteral("该名称已存在,是否要保存这次修改?"), QStringLiteral("提示！")))
        return WarehouseSave::NameCancelled;

    kit::db::Params p{{QStringLiteral("id"), f.id},           {QStringLiteral("name"), f.name},
                      {QStringLiteral("tel"), f.tel},         {QStringLiteral("fax"), f.fax},
                      {QStringLiteral("movetel"), f.movetel}, {QStringLiteral("email"), f.email},
                      {QStringLiteral("addr"), f.addr},       {QStringLiteral("persondeal"), f.persondeal}};
    // Updates keep this key. When adding, it is replaced by a fresh nextKey inside the
    // transaction.
    QString key = s.recordKey;
    {
        kit::db::Transaction tx(con);
        // The code is checked again inside the transaction: another workstation may have saved it.
        if (codeTaken()) {
            tx.rollback();
            kit::ui::info(QStringLiteral("该编号已存在,不能再录入！ "));
            return WarehouseSave::DuplicateCode;
        }
        if (adding) {
            key = nextKey();
            p.insert(QStringLiteral("k"), key);
            con.exec(QStringLiteral("INSERT INTO store (intno, id, name, tel, fax, movetel, email, addr, persondeal) "
                                    "VALUES (:k, :id, :name, :tel, :fax, :movetel, :email, :addr, :persondeal)"),
                     p);
        } else {
            p.insert(QStringLiteral("k"), key);
            con.exec(QStringLiteral("UPDATE store SET id=:id, name=:name, tel=:tel, fax=:fax, movetel=:movetel, email=:email, "
                                    "addr=:addr, persondeal=:persondeal where intno=:k"),
                     p);
        }
        tx.commit();
    }
    kit::db::Dataset* q = dm_.AQstore;
    // After an add, AQstore is reopened on the plain SELECT, which drops any search condition.
    // This lets the new row be found. An update refreshes the current SQL instead.
    if (adding) {
        q->close();
        q->setSql(QStringLiteral("SELECT * from store "));
        q->open();
    } else if (q->isOpen()) {
        q->refresh();
    } else {
        q->open();
    }
    // Locating by intno makes the saved row the current one, so current() then returns it.
    q->locate(QStringLiteral("intno"), key);
    s.recordKey = key;
    s.recordEditMode = QStringLiteral("F");
    dm_.AQcom->close();
    kit::ui::info(QStringLiteral("数据保存完毕！ "));
    return WarehouseSave::Saved;
}

bool Warehouses::removeCurrent() {
    kit::db::Dataset* q = dm_.AQstore;
    // Deletes without any question. The caller must ask first if a confirmation is wanted.
    if (!q->isOpen() || q->isEmpty()) return false;
    q->remove();
    return true;
}

// ---------------------------------------------------------------------------------------------

QString CodeList::table() const {
    // The switch covers every member. The empty string is reached only by a value outside the
    // enum.
    switch (member_) {
    case Specs: return QStringLiteral("spec");
    case Units: return QStringLiteral("units");
    case ProductTypes: return QStringLiteral("ptype");
    case Packages: return QStringLiteral("package");
    case Colours: return QStringLiteral("color");
    }
    return QString();
}

kit::db::Dataset* CodeList::dataset() const {
    switch (member_) {
    case Specs: return dm_.ATspec;
    case Units: return dm_.ATunits;
    case ProductTypes: return dm_.ATptype;
    case Packages: return dm_.ATpackage;
    case Colours: return dm_.ATcolor;
    }
    return nullptr;
}

QString CodeList::nextKey() { return nextKeyOf(dm_.ADOCon, table()); }

void CodeList::save(const QString& code, const QString& name) {
    MainState& s = state();
    kit::db::Connection& con = dm_.ADOCon;
    {
        kit::db::Transaction tx(con);
        // Only exactly "T" inserts here. Any other mode updates the row recordKey, unlike
        // Warehouses::save, where anything but "F" adds.
        if (s.recordEditMode == QLatin1String("T")) {
            QString key = nextKey();
            // table() yields only the five fixed names, so the %1 in the SQL is one of them.
            con.exec(QStringLiteral("INSERT INTO %1 (intno, id, name) VALUES (:p1, :p2, :p3)").arg(table()),
                     {{QStringLiteral("p1"), key}, {QStringLiteral("p2"), code}, {QStringLiteral("p3"), name}});
            s.recordKey = key;
            // A further 保存 changes the row just added instead of adding the same name again.
            s.recordEditMode = QStringLiteral("F");
        } else {
            con.exec(QStringLiteral("UPDATE %1 SET id=:p2, name=:p3 where intno=:p1").arg(table()),
                     {{QStringLiteral("p1"), s.recordKey}, {QStringLiteral("p2"), code}, {QStringLiteral("p3"), name}});
        }
        tx.commit();
    }
    // Closing and reopening reads the list again and leaves it on its first row.
    kit::db::Dataset* t = dataset();
    t->close();
    t->open();
}

bool CodeList::removeCurrent() {
    kit::db::Dataset* t = dataset();
    // A closed or empty dataset deletes nothing and answers false.
    if (!t->isOpen() || t->isEmpty()) return false;
    t->remove();
    return true;
}

} // namespace app
