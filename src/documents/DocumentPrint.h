#pragma once
// Printing one document of a family: its lines (without the carried-forward line where the
// family says so) and its header, in the layout the accounting switch chooses, shown in the
// print preview "Tuvaro打印预览". The module that owns a layout pair registers how a document
// report is built on it (the run-time texts: title, partner caption, operator, page count,
// money by the family's print settings).
#include "documents/engine/Family.h"
#include "documents/engine/Operator.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace app {
class Tfrdm;
}
namespace kit::db {
class Dataset;
}
namespace kit::report {
class Report;
}

namespace documents {

// The names document and summary layouts bind their data by: the printed lines, the header
// row, the company row and the totals row.
namespace printdata {
inline const QString kLines = QStringLiteral("AQoutdetail");
inline const QString kHeader = QStringLiteral("AQoutlist");
inline const QString kCompany = QStringLiteral("ATcompany");
inline const QString kTotals = QStringLiteral("AQtotallist");
} // namespace printdata

// What the frame hands to a layout pair's builder.
struct DocumentPrintJob {
    kit::db::Dataset* lines;     // AQoutdetail on the printed lines
    kit::db::Dataset* header;    // the document's header row (the layouts' AQoutlist)
    kit::db::Dataset* company;   // ATcompany
    bool priced;                 // the priced layout (accounting on), else its quantity-only twin
    const Family& family;
    const Operator& op;
};
using DocumentReportBuilder = std::function<std::unique_ptr<kit::report::Report>(const DocumentPrintJob&)>;

// The company's name as document titles begin with it (the company row opened when closed;
// empty without a row or dataset).
QString companyName(kit::db::Dataset* company);

// Registers the builder of the layout pair whose priced layout is `pricedLayout`.
void registerDocumentPrint(const QString& pricedLayout, DocumentReportBuilder builder);
bool hasDocumentPrint(const QString& pricedLayout);

// The document's report, built and prepared (reportPageCount set), over the data module's line
// dataset, left on the printed lines, and a header dataset of its own.
struct DocumentReport {
    std::unique_ptr<kit::db::Dataset> header;
    std::unique_ptr<kit::report::Report> report;
    DocumentReport();
    DocumentReport(DocumentReport&&) noexcept;
    ~DocumentReport();
};
// `form` is the entry form or viewer that prints (the family's print adjustment reads it).
DocumentReport documentReport(app::Tfrdm& dm, const Family& family, const QString& key, const Operator& op,
                              DocumentForm* form = nullptr);

// documentReport shown in the preview (`parent`: the form that prints); afterwards the line
// dataset holds every line again.
void printDocument(app::Tfrdm& dm, const Family& family, const QString& key, const Operator& op, QWidget* parent);

} // namespace documents
