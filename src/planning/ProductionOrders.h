#pragma once
// Production orders are the lines of customer orders (plandetail): the line number intno is
// the production order number that finished-goods receipts, rework, scrap, shipments and sales
// returns quote in their lines' djh. This module holds what the production-order picker needs
// without a window: its finds and what a pick writes into a document line.
#include "kit/db/Connection.h"

#include <QString>
#include <QPair>
#include <QVariant>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kit::db {
class Dataset;
}

namespace planning {

// The find modes of the production-order picker, in the order of its option box.
const QStringList& pickerFindModes();   // "订货日期", "生产单号", "客户名", "未完成生产", "未完成发货"

// A find: the statement (its lines and :p parameters) or, for a date mode whose text is no
// date, invalidDate; text is what the find box shows afterwards (a number padded to 10).
struct Find {
    QStringList lines;
    kit::db::Params params;
    QString text;
    bool invalidDate = false;
    QString sql() const { return lines.join(QLatin1Char('\n')); }
};

// The number typed into a number find, left-padded with "0" to 10 characters.
QString padFindNumber(const QString& text);

// The picker's find over the production orders that are not reversed ("SELECT * from
// plandetail WHERE (cancel=false)"), by the trimmed mode: 订货日期 billdate = the date;
// 生产单号 intno = the padded number (none for "0000000000"); 客户名 the customer code
// beginning with the text; 未完成生产 sl > sl_in and 未完成发货 sl > sl_out (the text
// ignored). An empty text adds no condition in the first three modes; an unknown mode none.
Find productionOrderFind(const QString& mode, const QString& text);

// The find modes of the order list, in the order of its option box.
const QStringList& orderFindModes();   // "定货日期", "定货单号", "自定单号", "客户号", "客户名"

// The order list's find ("SELECT * from planlist"): 定货日期 billdate = the date; 定货单号
// intno = the number padded to 10 (none for "0000000000"); 自定单号 djh; 客户号
// customerintno; 客户名 the customer names beginning with the text. An empty text lists
// every order.
Find orderListFind(const QString& mode, const QString& text);
// The same find over another table of order headers (the carton lists) whose five modes are
// captioned `modes`, in the order of orderFindModes().
Find orderHeaderFind(const QString& table, const QStringList& modes, const QString& mode, const QString& text);

// Opens a dataset on a find's statement.
void openFind(kit::db::Dataset& ds, const Find& find);

// A production order as a pick reads it from the current row of the order line dataset.
struct ProductionOrder {
    QString intno, spintno, sphh, spmc;
    double sl = 0, sl_in = 0, sl_j = 0;
    double sl_out = 0, dj_n = 0, dj_w = 0;   // shipped; unit and cost price
    static ProductionOrder fromCurrent(const kit::db::Dataset& lines);
    // The quantity not yet produced.
    double open() const { return sl - sl_in; }
    // The quantity not yet shipped.
    double unshipped() const { return sl - sl_out; }
    // What the production order writes into a document line (column, value): djh := its
    // number; spintno, sphh, spmc, sl_j := its own; sl := the quantity not yet produced; js :=
    // that quantity / sl_j when sl_j is not 0 (not rounded), else js is not written. No price.
    QVector<QPair<QString, QVariant>> lineValues() const;
    // The same for `quantity` pieces; priced: also its unit price dj_n and cost price dj_w.
    QVector<QPair<QString, QVariant>> lineValues(double quantity, bool priced) const;
};

// The production order whose number is exactly `number`; nullopt when none.
std::optional<ProductionOrder> findProductionOrder(kit::db::Connection& con, const QString& number);
// The production orders of customer order `orderNo` (its lines other than a carried-forward
// line), in entry order.
QVector<ProductionOrder> productionOrdersOf(kit::db::Connection& con, const QString& orderNo);

// Why a production order may not go (its line deleted, its order voided): finished goods,
// rework, scrap, shipments or returns have moved it (sl_in or sl_out not 0), or a posted
// document of one of those families names it in a line; removing it would leave those
// documents pointing at nothing.
struct InUse {
    QString lineNo;     // the production order
    QString document;   // the family that names it ("产品入仓单"); empty: its own progress
};
// The reason the production order lineNo may not go; nullopt when it may.
std::optional<InUse> productionOrderInUse(kit::db::Connection& con, const QString& lineNo);
// The first production order of order orderNo that may not go; nullopt when none.
std::optional<InUse> orderInUse(kit::db::Connection& con, const QString& orderNo);
// The refusal: of deleting that line, or of voiding its whole order.
QString inUseRefusal(const InUse& use, bool voidingOrder);
// The line tables whose lines quote production orders in djh, with their family names.
const QVector<QPair<QString, QString>>& productionOrderDocuments();

// What a pick writes into the current document line (product scrap): the production order's
// lineValues(); the price columns are not touched. The line is posted. False when there is no
// current line.
bool writeProductionOrder(kit::db::Dataset& line, const ProductionOrder& order);

} // namespace planning
