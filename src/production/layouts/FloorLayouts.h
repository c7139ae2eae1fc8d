#pragma once
// The print layouts of the production floor: one material document (Tfrrout_mdetail: material
// issue and return, semi-finished receipt and scrap; the outsourcing issue and scrap print on
// it too), the lines of a floor summary with its row of sums (Tfrrout_mtotal) and one
// department's work in progress (Tfrrcustotalb), whose design the stock at a processor
// (Tfrrcustotalw) shares. A layout holds no logic: it binds to the datasets the caller fills
// (AQoutdetail, AQoutlist, ATcompany, AQtotallist, AQbranch or AQprovider), and its named
// elements are what callers change at run time.
#include "kit/report/Layout.h"

#include <QString>
#include <memory>

namespace kit::db {
class Dataset;
}
namespace kit::report {
class Report;
}

namespace production::layouts {

kit::report::Layout documentLayout();   // Tfrrout_mdetail
kit::report::Layout summaryLayout();    // Tfrrout_mtotal
// A layout of held stock: its name, title, the captions of its holder's code and name (with
// the names callers reach them by; empty: fixed texts) and the dataset of its holder.
struct HeldStockLayout {
    QString name;                      // "Tfrrcustotalb"
    QString title;                     // "车间库存表" (QRLabel23)
    QString codeCaption, nameCaption;  // "部门编号:", "部门名称:"
    QString codeLabel, nameLabel;      // element names of the two captions; empty: fixed texts
    QString holderDataset;             // "AQbranch"
};
const HeldStockLayout& workshopLayout();   // Tfrrcustotalb

kit::report::Layout wipLayout(const HeldStockLayout& held = workshopLayout());

// The datasets a print reads, by the names the layouts bind to. Null: not used by the layout.
struct PrintDatasets {
    kit::db::Dataset* lines = nullptr;        // AQoutdetail: the rows printed, in their order
    kit::db::Dataset* header = nullptr;       // AQoutlist: the document
    kit::db::Dataset* company = nullptr;      // ATcompany
    kit::db::Dataset* totals = nullptr;       // AQtotallist: the summary's row of sums
    kit::db::Dataset* holder = nullptr;       // AQbranch or AQprovider: who holds the stock printed
};

// A document print: the title is the company name followed by the document name; the
// partner caption and the maker are set, the pages counted once (reportPageCount and
// "共  n 页"). The caller's other labels follow (the document frame sets them).
struct DocumentPrint {
    QString documentName;     // "生产领料单"
    QString partnerCaption;   // "领料部门:"
    QString operatorName;
};
std::unique_ptr<kit::report::Report> documentReport(const PrintDatasets& data, const DocumentPrint& print);

// A summary print: the title (empty: the layout's "生产领料统计单") and the period text.
std::unique_ptr<kit::report::Report> summaryReport(const PrintDatasets& data, const QString& title, const QString& period);

// The held stock of the holder its dataset stands on (the department of AQbranch unless the
// layout names another), over the rows of AQoutdetail; the period label prints empty.
std::unique_ptr<kit::report::Report> wipReport(const PrintDatasets& data, const HeldStockLayout& held = workshopLayout());

} // namespace production::layouts
