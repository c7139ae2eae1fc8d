#pragma once
// Rows for the document tests: suppliers, accounts, materials, operators with their data and
// warehouse rights, and a fingerprint of the whole file to show that a failed command wrote
// nothing.
#include "app/DataModule.h"
#include "app/Settings.h"
#include "app/State.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/Period.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Connection.h"
#include "testenv.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>

namespace fabtest {

// The period of a summary or ledger from two ISO dates.
inline documents::Period period(const char* start, const char* end) {
    return {QDate::fromString(QString::fromLatin1(start), Qt::ISODate), QDate::fromString(QString::fromLatin1(end), Qt::ISODate)};
}

// A line of a money document as typed: its account, amount, deduction and rate.
struct MoneyLine {
    QString account;     // empty: no account picked
    double amount = 0, deduck = 0, rebate = 0;
    QString remark{};
};

class DocumentTest : public AppTest {
protected:
    void addSupplier(const QString& id, const QString& name, double balance = 0, const QString& tel = QString()) {
        con().exec("INSERT INTO provider (intno, id, name, balance, tel, persondeal) VALUES (:p0, :p1, :p2, :p3, :p4, '张三')",
                   {{"p0", id}, {"p1", id}, {"p2", name}, {"p3", balance}, {"p4", tel}});
    }
    void addBank(const QString& id, double balance) {
        con().exec("INSERT INTO bank (intno, id, name, balance) VALUES (:p1, :p1, :p2, :p3)",
                   {{"p1", id}, {"p2", QString("帐户") + id}, {"p3", balance}});
    }
    struct Mat {
        QString intno, id, name;
        QString storename = QString::fromUtf8("原料仓");
        double quantity = 0, weight = 0, quantityp = 0, price = 0;
    };
    void addMaterial(const Mat& m) {
        con().exec("INSERT INTO material (intno, id, name, storename, quantity, weight, quantityp, price, spec, unit) "
                   "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, 'S', '个')",
                   {{"p1", m.intno}, {"p2", m.id}, {"p3", m.name}, {"p4", m.storename}, {"p5", m.quantity},
                    {"p6", m.weight}, {"p7", m.quantityp}, {"p8", m.price}});
    }
    // An operator with a role and the two document rights; logged in when asked.
    void addOperator(const QString& bh, const QString& role, bool permit7, bool permit8) {
        con().exec("INSERT INTO opcrl (bh, xm, rh, permit7, permit8) VALUES (:p1, :p2, :p3, :p4, :p5)",
                   {{"p1", bh}, {"p2", QString("操作员") + bh}, {"p3", role}, {"p4", permit7}, {"p5", permit8}});
    }
    void login(const QString& bh, const QString& role) {
        loginAs(bh, QString("操作员") + bh);
        app::state().operatorRights = role;
    }
    void warehouseRight(const QString& bh, const QString& store, bool allowed) {
        con().exec("INSERT INTO configs (bh, name, szbj) VALUES (:p1, :p2, :p3)", {{"p1", bh}, {"p2", store}, {"p3", allowed}});
    }
    void setAccounting(bool on) { con().exec("UPDATE config SET zwbj=:p1", {{"p1", on}}); }

    documents::Operator op() const {
        return {app::state().operatorNo, app::state().operatorName, app::state().operatorRights, app::Settings::adminNo()};
    }

    // The post as the entry form runs it when every question is answered OK.
    void post(documents::DocumentService& s, const QString& key, const documents::HeaderInput& in) {
        s.checkPost(key, in);
        s.post(key, in);
    }
    void reverse(documents::DocumentService& s, const QString& key) {
        s.checkReverseRight(key);
        s.checkReverse(key);
        s.reverse(key);
    }

    // A new document of the family whose lines are entered by their item codes (an empty code:
    // a blank line), each then given its typed figures (column and value), and refreshed; in
    // assembly mode its lines are marked. `enter` enters a code where the family's line takes
    // it another way than by the code entry.
    using TypedLine = QPair<QString, kit::db::Params>;
    using EnterLine = std::function<void(documents::DocumentService&, const QString& key, const QString& line, const QString& code)>;
    QString typeDocument(documents::DocumentService& s, const QList<TypedLine>& lines, const documents::HeaderInput& in,
                         bool assembly = false, const EnterLine& enter = {}) {
        const QString key = s.create(QDate(2026, 3, 14), assembly);
        bool first = true;
        for (const auto& [code, figures] : lines) {
            const QString no = first ? s.lines(key).first().intno : s.addLine(key, assembly);
            first = false;
            if (code.isEmpty()) continue;
            if (enter) enter(s, key, no, code);
            else s.enterItem(key, no, code);
            QStringList sets;
            for (auto it = figures.begin(); it != figures.end(); ++it) sets << it.key() + "=:" + it.key();
            kit::db::Params p = figures;
            p.insert("line_", no);
            con().exec(QString("UPDATE %1 SET %2 WHERE intno=:line_").arg(s.family().lineTable, sets.join(", ")), p);
        }
        s.refresh(key, in);
        return key;
    }

    // A new money document (receipt, payment, transfer) with its lines after the
    // carried-forward line: the first into the form's empty line, the others added; the
    // carried-forward line's own figures typed when given; refreshed.
    QString moneyDocument(documents::DocumentService& s, const QList<MoneyLine>& lines, const documents::HeaderInput& in,
                          double carriedAmount = 0) {
        const QString key = s.create(in.date.isValid() ? in.date : QDate(2026, 5, 20));
        const QString table = s.family().lineTable;
        bool first = true;
        for (const MoneyLine& l : lines) {
            const QString no = first ? s.lines(key)[1].intno : s.addLine(key);
            first = false;
            if (!l.account.isEmpty()) s.enterItem(key, no, l.account);
            con().exec(QString("UPDATE %1 SET amount=:a, deduck=:d, rebate=:r, remark=:m WHERE intno=:k").arg(table),
                       {{"a", l.amount}, {"d", l.deduck}, {"r", l.rebate}, {"m", l.remark}, {"k", no}});
        }
        if (carriedAmount != 0)
            con().exec(QString("UPDATE %1 SET amount=:a, deduck=:a, pay=:a WHERE intno=:k").arg(table),
                       {{"a", carriedAmount}, {"k", s.lines(key)[0].intno}});
        s.refresh(key, in);
        return key;
    }

    // The rows of a held stock (custtotalb, custtotalw), oldest first: holder, material, issued
    // and consumed quantity and weight, type code and remark.
    QStringList heldRows(const QString& table) {
        QStringList out;
        QSqlQuery q = con().exec(QString("SELECT customerintno || '|' || spintno || '|' || sl || '|' || ss || '|' || sl_j || '|' || "
                                         "js || '|' || billtype || '|' || djh FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    // A formula row of a semi-finished part: the component, its code and name, the quantity per
    // piece and the component's pieces per jin.
    void formulaRow(const QString& part, const QString& component, const QString& code, const QString& name, double quantity,
                    double quantityp) {
        con().exec("INSERT INTO mdirections (intno, productid, materialid, id, materialname, unit, quantity, quantityp) "
                   "VALUES (printf('%010d', (SELECT count(*) + 1 FROM mdirections)), :p1, :p2, :p3, :p4, '个', :p5, :p6)",
                   {{"p1", part}, {"p2", component}, {"p3", code}, {"p4", name}, {"p5", quantity}, {"p6", quantityp}});
    }

    // One document posted and reversed from two workstations, both forms past their questions:
    // the second post and the second reversal are refused and write nothing. `posted` runs
    // between them, on the posted document.
    void postAndReverseTwice(documents::DocumentService& mine, documents::DocumentService& theirs, const QString& key,
                             const documents::HeaderInput& in, const std::function<void()>& posted = {}) {
        mine.checkPost(key, in);
        theirs.checkPost(key, in);
        theirs.post(key, in);
        const QString after = fingerprint();
        EXPECT_EQ(refusal([&] { mine.post(key, in); }), "该单据已过帐,不能再过帐！");
        EXPECT_EQ(fingerprint(), after);
        if (posted) posted();
        // Both viewers show it unreversed and both press the reversal.
        mine.checkReverse(key);
        theirs.checkReverse(key);
        mine.reverse(key);
        const QString reversed = fingerprint();
        EXPECT_EQ(refusal([&] { theirs.reverse(key); }), "该单据已冲数,不能再冲数！");
        EXPECT_EQ(fingerprint(), reversed);
    }

    // The message of any error a call throws ("" when it passes).
    template <class F>
    static QString thrown(F&& f) {
        try {
            f();
        } catch (const kit::Error& e) {
            return e.message();
        }
        return QString();
    }

    // The refusal text a call gives ("" when it passes).
    template <class F>
    QString refusal(F&& f) {
        try {
            f();
        } catch (const documents::Refusal& r) {
            return r.message();
        }
        return QString();
    }

    // The stock figures of a material: quantity, weight, pieces per jin, month and year counters.
    QString stock(const QString& intno) {
        return str("SELECT quantity || '|' || weight || '|' || quantityp || '|' || quantity_in || '|' || quantityn_in || '|' || "
                   "quantity_out || '|' || quantityn_out FROM material WHERE intno=:p1",
                   {{"p1", intno}});
    }

    // Figures of a partner account row.
    QString account(const QString& table, const QString& id) {
        return str(QString("SELECT balance || '|' || amount || '|' || amount_y || '|' || deduck || '|' || deduck_y || '|' || "
                           "pay || '|' || pay_y FROM %1 WHERE id=:p1").arg(table),
                   {{"p1", id}});
    }

    // The query plan of a statement, its parameters not given bound to ''.
    QString planOf(const QString& sql, kit::db::Params p) {
        QRegularExpressionMatchIterator names = QRegularExpression(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)")).globalMatch(sql);
        while (names.hasNext()) {
            const QString n = names.next().captured(1);
            if (!p.contains(n)) p.insert(n, QString());
        }
        QSqlQuery q = con().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p);
        QStringList plan;
        while (q.next()) plan << q.value(3).toString();
        return plan.join(QLatin1Char('\n'));
    }

    double num(const QString& sql, const kit::db::Params& p = {}) { return con().scalar(sql, p).toDouble(); }
    QString str(const QString& sql, const kit::db::Params& p = {}) { return con().scalar(sql, p).toString(); }
    int count(const QString& sql, const kit::db::Params& p = {}) { return con().scalar(sql, p).toInt(); }

    // Every row of a table, in order.
    QString rows(const QString& table) {
        QSqlQuery q = con().exec(QString("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(table));
        QString out = table + ":\n";
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out += cells.join('|') + '\n';
        }
        return out;
    }
    // Every row of every table of the file, in order: equal fingerprints, equal files. The
    // search indexes are derived from their tables' rows and hold no rows of their own.
    QString fingerprint() {
        QStringList tables;
        QSqlQuery t = con().exec("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                 "AND name NOT LIKE '%\\_search%' ESCAPE '\\' ORDER BY name");
        while (t.next()) tables << t.value(0).toString();
        QString out;
        for (const QString& name : tables) out += rows(name);
        return out;
    }
};

} // namespace fabtest
