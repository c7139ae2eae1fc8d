#pragma once
// The production tracking sheet of one production order: the order it belongs to, the order
// line and its product's packing data, and what the sheet keeps on the order header (mark
// code, the three mark texts and the second side text, the production remark, the two mark
// pictures by path, the delivery date). Every production order of an order shows and changes
// the same header values. No widget here; the sheet window calls these.
#include "kit/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace planning {

// The header values the sheet changes.
struct SheetMarks {
    QString mark;          // mark code
    QString remark1;       // production remark
    QString rmark;         // 正唛
    QString lmark;         // 侧唛
    QString rmark5;        // second text under the side mark
    QString nmark;         // 内盒唛
    QString rpicpath;      // front-mark picture, trimmed
    QString npicpath;      // inner-box picture, trimmed
    std::optional<QDate> outdate;
};

struct SheetData {
    // The order header.
    QString orderNo, ownNo, customerName, employee;
    std::optional<QDate> billdate, outdate;
    SheetMarks marks;
    // The production order (order line).
    QString lineNo, mainNo, spintno;
    double js = 0, sl_j = 0, sl = 0;
    // Its product (empty when the product is gone).
    QString sphh, spmc, spbzxh;
    double l = 0, w = 0, h = 0, spnh = 0, spds = 0, spmz = 0, spzz = 0;

    // The boxes' texts: "规格" the carton's length, width and height with one decimal joined
    // by "×"; "毛重" and "净重" with their prefix and two decimals.
    QString sizeText() const;
    QString grossText() const;   // "毛:" + spmz
    QString netText() const;     // "净:" + spzz
};

class TrackingSheets {
public:
    explicit TrackingSheets(kit::db::Connection& con) : con_(con) {}

    // The sheet of production order lineNo of order orderNo; nullopt when either is gone.
    std::optional<SheetData> load(const QString& orderNo, const QString& lineNo) const;
    // 返回: the sheet's values into the order header, in one transaction.
    void save(const QString& orderNo, const SheetMarks& marks);

private:
    kit::db::Connection& con_;
};

} // namespace planning
