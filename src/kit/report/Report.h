#pragma once
// A report: a layout filled from datasets at run time. The caller names the datasets the
// layout binds to (or installs a resolver once, for the data module's datasets), changes
// captions and bindings by element name, prepares the report to count its pages and shows
// it in the modal preview, or exports it.
//
//   Report r(purchaseDocumentLayout());
//   r.setDataset(aqoutdetail); r.setDataset(aqoutlist); r.setDataset(atcompany);
//   int pages = r.prepare();
//   r.setText("QRLabel25", "共  " + QString::number(pages) + " 页");
//   r.unbind("QRDBT6");                          // prints empty
//   r.bind("QRDBText17", "js");                  // another column of the same dataset
//   r.preview("Tuvaro打印预览");                   // prepares again and shows the pages
#include "kit/report/Layout.h"
#include "kit/report/PageModel.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <memory>

class QWidget;

namespace kit::db {
class Dataset;
}

namespace kit::report {

class Report {
public:
    using DatasetResolver = std::function<kit::db::Dataset*(const QString& name)>;

    explicit Report(Layout layout);
    ~Report();

    Layout& layout() { return layout_; }
    const Layout& layout() const { return layout_; }

    // Datasets by the names the layout uses (case-insensitive): the dataset's own name, or
    // another one.
    void setDataset(kit::db::Dataset& dataset);
    void setDataset(const QString& name, kit::db::Dataset* dataset);
    // Where datasets that were not set are looked up (the data module installs one).
    static void setDatasetResolver(DatasetResolver resolver);

    // Run-time changes by element name; kit::Error when the layout has no such element.
    Element& element(const QString& name);
    void setText(const QString& name, const QString& text);       // caption, memo text or expression
    void bind(const QString& name, const QString& field);         // another field of the same dataset
    void bind(const QString& name, const QString& dataset, const QString& field);
    void unbind(const QString& name);                             // prints empty
    void setVisible(const QString& name, bool visible);
    void setPicture(const QString& name, const QImage& picture);  // empty image: none
    void setPictureFile(const QString& name, const QString& path); // a missing file prints none

    // The moment printed as the print date and time; invalid (the default): when prepared.
    void setPrintTime(const QDateTime& t) { printTime_ = t; }

    // Lays the report out on pages; returns the number of pages. Throws kit::Error for a
    // dataset or a field the layout names that cannot be found, or a wrong expression.
    int prepare();
    bool prepared() const { return doc_ != nullptr; }
    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    // The pages of the last preparation (prepared first when there is none).
    std::shared_ptr<const Document> document();

    // Prepare and write; throw kit::FileOpenError when the file cannot be written.
    void exportPdf(const QString& path);
    void exportText(const QString& path);
    void exportRtf(const QString& path);

    // Prepares again and shows the pages in the modal preview window with that caption.
    void preview(const QString& caption, QWidget* parent = nullptr);

private:
    kit::db::Dataset* dataset(const QString& name) const;

    Layout layout_;
    QHash<QString, kit::db::Dataset*> datasets_;
    QDateTime printTime_;
    std::shared_ptr<Document> doc_;
    bool streamed_ = false;   // doc_ holds the page count only (its pages went into a file)
};

} // namespace kit::report
