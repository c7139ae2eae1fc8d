#pragma once
// Rows for the master-data tests: materials, products, formula rows, supplier prices.
#include "app/DataModule.h"
#include "app/Passwords.h"
#include "app/State.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "testenv.h"

#include <QDateTime>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

namespace fabtest {

// The salted hash is slow on purpose: each password is hashed once for all tests.
inline QString hashedPassword(const QString& pw) {
    static QHash<QString, QString> done;
    if (!done.contains(pw)) done.insert(pw, app::hashPassword(pw));
    return done.value(pw);
}
inline void setOperatorPassword(kit::db::Connection& con, const QString& no, const QString& pw) {
    con.exec("UPDATE opcrl SET pw=:p2 WHERE bh=:p1", {{"p1", no}, {"p2", hashedPassword(pw)}});
}

// The values of a field over every row of a dataset, in its order.
inline QStringList columnOf(kit::db::Dataset& ds, const char* field) {
    QStringList out;
    ds.fetchAll();
    for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName(field).asString();
    return out;
}

// The text of a PDF file as pdftotext lays it out ("<failed>" when it cannot be read).
inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}
// The lines of a text as their words.
inline QVector<QStringList> wordLines(const QString& text) {
    QVector<QStringList> lines;
    for (const QString& l : text.split(QRegularExpression("[\n\f]")))
        lines.append(l.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts));
    return lines;
}

// A case of a list window's rights and switches: the operator, the options' accounting and
// production switches, the grid columns hidden, and whether changing, printing and the formula
// commands are available.
struct ListRightsCase {
    const char* op;
    bool zwbj, probj;
    QList<int> hidden;
    bool canChange, canPrint, formula;
};

class MasterDataTest : public AppTest {
protected:
    void setPassword(const QString& no, const QString& pw) { setOperatorPassword(con(), no, pw); }
    // An operator with the data rights permit<n> of granted (1 to 8) and role code rh.
    void addOperator(const QString& no, const QString& pw, const QList<int>& granted, const QString& rh = QString()) {
        con().exec("INSERT INTO opcrl (bh, xm, pw, rh) VALUES (:p1, 'x', :p2, :p3)",
                   {{"p1", no}, {"p2", hashedPassword(pw)}, {"p3", rh}});
        for (int n : granted) con().exec(QString("UPDATE opcrl SET permit%1=1 WHERE bh=:p1").arg(n), {{"p1", no}});
    }
    struct Mat {
        QString intno, id, name;
        QString storename = QString::fromUtf8("原料仓");
        double price = 0, quantityp = 0, quantity = 0;
        QString spec, unit;
    };
    void addMaterial(const Mat& m) {
        con().exec("INSERT INTO material (intno, id, name, storename, price, quantityp, quantity, spec, unit) "
                   "VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9)",
                   {{"p1", m.intno}, {"p2", m.id}, {"p3", m.name}, {"p4", m.storename}, {"p5", m.price},
                    {"p6", m.quantityp}, {"p7", m.quantity}, {"p8", m.spec}, {"p9", m.unit}});
    }
    void addProduct(const QString& intno, const QString& sphh, const QString& spmc, bool phbj = false) {
        con().exec("INSERT INTO product (intno, sphh, spmc, phbj) VALUES (:p1, :p2, :p3, :p4)",
                   {{"p1", intno}, {"p2", sphh}, {"p3", spmc}, {"p4", phbj}});
    }
    void addFormulaRow(const QString& table, const QString& intno, const QString& owner, const QString& materialid,
                       const QString& name, double qty = 1) {
        con().exec(QString("INSERT INTO %1 (intno, productid, materialid, id, materialname, quantity) "
                           "VALUES (:p1, :p2, :p3, coalesce((select id from material where intno=:p3), :p3), :p4, :p5)").arg(table),
                   {{"p1", intno}, {"p2", owner}, {"p3", materialid}, {"p4", name}, {"p5", qty}});
    }
    void mark(const QString& intno, const QDateTime& when) {
        con().exec("UPDATE material SET szbj=1, stime=:p2 WHERE intno=:p1", {{"p1", intno}, {"p2", when}});
    }
    int count(const QString& sql) { return con().scalar(sql).toInt(); }
    QString str(const QString& sql) { return con().scalar(sql).toString(); }
    // Opens a data-module dataset on a statement and stands on the row with that intno.
    void standOn(kit::db::Dataset* ds, const QString& sql, const QString& intno) {
        ds->setSql(sql);
        ds->open();
        ASSERT_TRUE(ds->locate("intno", intno)) << intno.toStdString();
    }
};

} // namespace fabtest
