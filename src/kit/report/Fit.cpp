#include "kit/report/Fit.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace kit::report {

namespace {
constexpr double kEpsilon = 1e-6;   // mm
constexpr double kSizeStep = 0.25;  // points
}

bool looksLikeFigure(const QString& text) {
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit()) digit = true;
        else if (!QStringLiteral("+-.,:/% ()").contains(c)) return false;
    }
    return digit;
}

QString cutToWidth(const QString& text, double width, const FontMetrics& fm) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    double w = 0;
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        w += fm.width(text.mid(end, next - end));
        if (w > width + kEpsilon) break;
        end = next;
    }
    return text.left(end);
}

double fittingSize(const QString& text, double width, const QString& family, double size, bool bold) {
    const double full = fontMetrics(family, size, bold).width(text);
    if (full <= width + kEpsilon) return size;
    // Widths grow with the size (the metrics are unhinted): start from the proportional size
    // and step down until the measured text fits.
    const double smallest = std::min(size, kMinFigureSize);
    double s = std::min(std::floor(size * width / full / kSizeStep) * kSizeStep, size - kSizeStep);
    for (; s > smallest; s -= kSizeStep)
        if (fontMetrics(family, s, bold).width(text) <= width + kEpsilon) return s;
    return smallest;
}

} // namespace kit::report
