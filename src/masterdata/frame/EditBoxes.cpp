/*
 * Turns edit-box text into numbers. boxNumber is strict and throws kit::ConvertError on text that
 * does not parse; boxValue falls back to 0. zeroIfEmpty writes "0" into a blank box.
 */
#include "masterdata/frame/EditBoxes.h"

#include "kit/db/Figures.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"

namespace masterdata {

double boxNumber(const QString& text) {
    std::optional<double> v = kit::db::Formats::parseNumber(text);
    if (!v) throw kit::ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    kit::db::checkTypedFigure(*v, text);
    return *v;
}

double boxValue(const QString& text) { return kit::db::Formats::parseNumber(text).value_or(0.0); }

void zeroIfEmpty(QString& box) {
    if (box.trimmed().isEmpty()) box = QStringLiteral("0");
}

} // namespace masterdata
