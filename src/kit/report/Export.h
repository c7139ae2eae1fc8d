#pragma once
// Drawing and writing prepared pages: onto any QPainter (preview, printer), into a PDF
// file, and as plain UTF-8 text or RTF.
#include "kit/report/PageModel.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace kit::report {

// Paints one page with its top-left paper corner at the painter's origin. pxPerMm maps
// millimetres to the painter's units; fonts take their size from the device's resolution,
// so pxPerMm must be the device's dots per inch / 25.4 (scale the painter to zoom).
void paintPage(QPainter& painter, const Document& doc, int page, double pxPerMm);

// Writes every page into a PDF file; throws kit::FileOpenError when it cannot be written.
void writePdf(const Document& doc, const QString& path, const QString& title = QString());

// A PDF file written a page at a time, as the pages are laid out: a page need not stay in
// memory once it is written. The file is opened with the first page (or by finish() for a
// report without pages); throws kit::FileOpenError when it cannot be written.
class PdfFile {
public:
    explicit PdfFile(const QString& path, const QString& title = QString());
    ~PdfFile();
    void addPage(const Document& doc, int page);
    void finish(const Document& doc);
private:
    void begin(const Document& doc);
    QString path_, title_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    double k_ = 1;
};

// Sets a printer to the report's orientation and paper (a report laid out on the printer's
// paper keeps the printer's), without margins (before the print dialog).
void setupPrinter(const Document& doc, QPrinter& printer);
// Prints pages first..last (1-based, 0: all) on a printer that is set up (the print dialog
// has run), each page's millimetres from the paper's top-left corner.
void printDocument(const Document& doc, QPrinter& printer, int first = 0, int last = 0);

// The default printer's paper, portrait, in mm; nullopt when there is no printer.
std::optional<QSizeF> defaultPrinterPaper();
// Replaces where the default printer's paper comes from (an empty function: the system's
// default printer), so that reports on the printer's paper lay out without a printer.
void setPrinterPaperSource(std::function<std::optional<QSizeF>()> source);

// The pages as lines of text: texts that stand on one line of the page (also a figure set
// smaller) share a line of text, a tab between every two cells, the first indented by its
// position at half the width of the report font per column (CJK characters take two columns).
// A caption and the value printed against it stay one cell; two figures are always two. Pages
// are separated by a form feed at the start of the next page's first line.
QStringList textLines(const Document& doc, int page);
QString toText(const Document& doc);
void writeText(const Document& doc, const QString& path);   // UTF-8

// RTF: each line of text a table row without rules, one cell per cell of the plain text (a
// caption and the value printed against it share one), the cells where the texts printed on
// the page (two cells meet halfway between the rooms of their elements: in a ruled table at its
// rule) and each text aligned in its cell as printed; a page break between pages. Every run
// names the face that printed it for all its characters (Chinese ones too), the font the layout
// asks for ("宋体") as its alternative, in the size and width it printed in. Non-ASCII characters are
// written as \uN? escapes.
QString toRtf(const Document& doc);
void writeRtf(const Document& doc, const QString& path);

} // namespace kit::report
