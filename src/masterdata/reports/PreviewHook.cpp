/*
 * Sends each preview through one shared handler when one is set, otherwise through the report's
 * own modal preview with the fixed caption.
 */
#include "masterdata/reports/PreviewHook.h"

#include "kit/report/Report.h"

namespace masterdata::reports {

namespace {
// Created on first use and starts empty, which selects the built-in preview.
PreviewHandler& handler() {
    static PreviewHandler h;
    return h;
}
} // namespace

QString previewCaption() { return QString::fromUtf8("Tuvaro打印预览"); }

void setPreviewHandler(PreviewHandler h) { handler() = std::move(h); }

void showPreview(kit::report::Report& report, QWidget* parent) {
    if (handler()) handler()(report, previewCaption(), parent);
    else report.preview(previewCaption(), parent);
}

} // namespace masterdata::reports
