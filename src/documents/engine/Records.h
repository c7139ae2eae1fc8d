#pragma once
// A document as the service reads it: its header row, its lines in entry order, and the
// partner row it names. Table names come from a family description, never from input.
#include "documents/engine/Statements.h"
#include "kit/db/Connection.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

namespace documents {

struct Header {
    qint64 rowid = -1;
    QString intno;
    QDate billdate;
    QString customerintno, customerid, customername, tel, persondeal;
    double balance = 0, amount = 0, pay = 0, deduck = 0, rest = 0;
    bool pass = false, cancel = false;
    QString djh, employeename, remark, storename;
    double hjss = 0, hjjs = 0, hjsl = 0;
    QString bankid;
    QString hbzl;   // currency
};

struct Line {
    qint64 rowid = -1;
    QString intno, mainintno, spintno, sphh, spmc, spec, unit;
    double ss = 0, sl_s = 0, js = 0, sl_j = 0, sl = 0, dj_w = 0, dj_n = 0, amount = 0, deduck = 0, pay = 0, rest = 0;
    QString remark, billtype, billname;
    QDate billdate;
    QString customerintno, customername, djh;
    bool pass = false, cancel = false;
    QString bankid, tvunion;
    double rebate = 0;   // the rate of a transfer line
    QString hbzl;        // currency (a transfer line: the currency it arrives in)

    // The carried-forward line of receipts, payments and transfers ("上期结转").
    bool carriedForward() const;
};

// The row of a partner (supplier, customer, department, account) found by its code.
struct Partner {
    qint64 rowid = -1;
    QString id, name, persondeal, tel;
    double balance = 0;
    QString hbzl;   // currency (customers and accounts)
};

// The text of the carried-forward line.
QString carriedForwardText();

// The header of a document by its number (the first row with that intno); nullopt when none.
std::optional<Header> readHeader(kit::db::Connection& con, const QString& table, const QString& key);
// The lines of a document in entry order.
QVector<Line> readLines(kit::db::Connection& con, const QString& table, const QString& key);
// A header, or lines, read by a statement whose rows have the record's columns and the row's
// rowid as rowid_.
std::optional<Header> readHeaderWhere(kit::db::Connection& con, const QString& sql, const kit::db::Params& params);
QVector<Line> readLinesWhere(kit::db::Connection& con, const QString& sql, const kit::db::Params& params);
// The first row of a partner table whose code is exactly `code` (letter case counts, as the
// code boxes compare it); nullopt when none.
std::optional<Partner> findPartner(kit::db::Connection& con, const QString& table, const QString& code, bool withBalance,
                                   bool withCurrency = false);

// Column values to write; only the columns the table has are written (the order and carton
// tables lack some columns of the document records).
using Values = QVector<QPair<QString, QVariant>>;
// "col=:v0, col2=:v1" for the columns of `values` that the table has, their values into params.
QString assignments(Statements& sql, const QString& table, const Values& values, kit::db::Params* params);

// Writes the columns of `values` that the table has into the row; inserts a row of them (at
// `rowid` when one is given) and answers its rowid.
void updateRow(Statements& sql, const QString& table, qint64 rowid, const Values& values);
qint64 insertRow(Statements& sql, const QString& table, const Values& values, qint64 rowid = -1);
// The header of a document by its rowid; nullopt when no row has it.
std::optional<Header> readHeaderAt(kit::db::Connection& con, const QString& table, qint64 rowid);

// Table and column names that reach SQL text: letters, digits and "_" only; anything else is
// a program error (kit::Error).
const QString& checkedName(const QString& name);

} // namespace documents
