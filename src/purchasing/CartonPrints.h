#pragma once
// The prints of the carton documents: the carton order Tfrrboxdetail (one A4 page, every field
// at a fixed place, the mark texts and pictures, and an empty receipt register for handwriting)
// and the carton receipt list Tfrrboxindetail (纸箱收货统计表: every receipt line, with the
// sums of the lines it prints).
#include "kit/report/Layout.h"

#include <QFont>
#include <QString>
#include <memory>

namespace kit::db {
class Dataset;
}
namespace kit::report {
class Report;
}
namespace app {
class Tfrdm;
}

namespace purchasing {

// A text of the form printed as the form shows it, in its font.
struct PrintedText {
    QString text;
    QFont font;
};

// What the carton order's form hands its print beside the stored order: the outer size as
// the boxes show it, the five texts with their fonts and the two picture paths (a missing file
// prints no picture; the viewer hands none).
struct CartonOrderPrint {
    QString outerSize;                              // QRLabel9
    PrintedText remark, front, second, side, inner; // QRMemo1, QRMemo2, QRMemo5, QRMemo3, QRMemo4
    QString frontPicture, innerPicture;             // QRImage1, QRImage2
};

kit::report::Layout cartonOrderLayout(const CartonOrderPrint& in);
kit::report::Layout cartonReceiptListLayout();

// A report with the datasets it reads (the header and lines of its own).
struct CartonReport {
    std::unique_ptr<kit::db::Dataset> header, lines;
    std::unique_ptr<kit::report::Report> report;
    CartonReport();
    CartonReport(CartonReport&&) noexcept;
    ~CartonReport();
};

// The carton order `key` as stored, with the form's texts, fonts and pictures.
CartonReport cartonOrderReport(app::Tfrdm& dm, const QString& key, const CartonOrderPrint& in);
// Every line of every carton receipt, posted or not, in the table's order.
CartonReport cartonReceiptListReport(app::Tfrdm& dm);

} // namespace purchasing
