#pragma once
// The two prints of the production tracking sheet: the production order sheet Tfrrplanproduct
// (Letter, one page, for the workshop, with an empty goods-in register for handwriting) and
// the order sheet Tfrrplandetail1 (A4, one row per line of the order, the marks and pictures in
// the page footer). Both print the mark texts and pictures as the sheet shows them, each text
// in its box's font; a text field is as high as its lines.
#include "kit/report/Layout.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace planning {

struct MemoPrint {
    QString text;
    QFont font;
};

// What the sheet hands its prints: box texts (trimmed by the prints), memos with their fonts,
// and the two picture paths (a missing file prints no picture).
struct SheetPrint {
    QString code, name, packing, inner, size, gross, net;   // Edit6, Edit7, Edit8, Edit13, Edit9, Edit15, Edit16
    MemoPrint remark, front, side, side2, innerMark;        // Memo1, Memo2, Memo3, Memo5, Memo4
    QString frontPicture, innerPicture;
};

kit::report::Layout productionOrderLayout(const SheetPrint& in);
kit::report::Layout orderSheetLayout(const SheetPrint& in);

// The reports over the data module's datasets as the sheet leaves them: the order header
// current in AQplanlist, the production order current in Aqplandetail (which holds the
// order's lines).
std::unique_ptr<kit::report::Report> productionOrderReport(app::Tfrdm& dm, const SheetPrint& in);
std::unique_ptr<kit::report::Report> orderSheetReport(app::Tfrdm& dm, const SheetPrint& in);

} // namespace planning
