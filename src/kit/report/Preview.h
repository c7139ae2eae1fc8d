#pragma once
// The print preview: a modal window over prepared pages with page navigation, zoom,
// printing through the system's print dialog and export to PDF, RTF and plain text.
// It opens zoomed to fit the whole page.
#include "kit/report/PageModel.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace kit::report {

class PageView;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(std::shared_ptr<const Document> doc, const QString& caption, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return page_; }      // 0-based
    int pageCount() const { return doc_->pageCount(); }
    double zoom() const { return zoom_; }          // 1: the paper's real size on the screen
    bool fitting() const { return fit_; }
    const Document& document() const { return *doc_; }
    QAction* action(const QString& objectName) const;

    // Runs the print dialog on a printer set up for the report; true when the operator
    // chose to print. Replaceable, so the print path runs without a dialog.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static void setPrintDialogRunner(PrintDialogRunner runner);

public slots:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int page);
    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void setZoom(double zoom);
    void print();
    void exportPdf();
    void exportRtf();
    void exportText();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void update_();
    void exportAs(const QString& caption, const QString& filter, const QString& suffix,
                  const std::function<void(const QString&)>& write);
    double fitZoom() const;

    std::shared_ptr<const Document> doc_;
    int page_ = 0;
    double zoom_ = 1;
    bool fit_ = true;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
};

} // namespace kit::report
