#pragma once
// How the master-data windows show a prepared report: the modal print preview captioned
// "Tuvaro打印预览". Tests replace the handler to read the report instead of showing it.
#include <QString>
#include <functional>

class QWidget;

namespace kit::report {
class Report;
}

namespace masterdata::reports {

QString previewCaption();   // "Tuvaro打印预览"

using PreviewHandler = std::function<void(kit::report::Report& report, const QString& caption, QWidget* parent)>;
// nullptr: the modal preview window again.
void setPreviewHandler(PreviewHandler handler);
void showPreview(kit::report::Report& report, QWidget* parent);

} // namespace masterdata::reports
