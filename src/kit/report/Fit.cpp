/*
 * Decides how a text fits a width in millimetres, with every width read from the shared cached
 * metrics and compared with a tolerance of a millionth of a millimetre. A text is classed as
 * figure-like or not, cut between graphemes, or set smaller by a search over font sizes. For a
 * figure, the letters are narrowed in stretch steps first, and the size search runs only at the
 * narrowest stretch.
 */
#include "kit/report/Fit.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace kit::report {

namespace {
constexpr double kEpsilon = 1e-6;   // mm
constexpr double kSizeStep = 0.25;  // points
}

// Empty text, or text of signs alone such as "%" or "-", gives false because no digit was seen.
// "-1,234.50" gives true and "12a" gives false.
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
    // toNextBoundary gives -1 past the end, which ends the loop. Each grapheme is measured on its
    // own and the widths are summed.
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        w += fm.width(text.mid(end, next - end));
        // When even the first grapheme is too wide, end stays 0 and the result is empty.
        if (w > width + kEpsilon) break;
        end = next;
    }
    return text.left(end);
}

double fittingSize(const QString& text, double width, const QString& family, double size, bool bold, double smallest,
                   int stretch) {
    const double full = fontMetrics(family, size, bold, stretch).width(text);
    // The size is kept when the text already fits, or when the floor is at or above the size,
    // which leaves no room to go down.
    if (full <= width + kEpsilon || smallest >= size) return size;
    auto fits = [&](double s) { return fontMetrics(family, s, bold, stretch).width(text) <= width + kEpsilon; };
    // Widths grow with the size (the metrics are unhinted): start a step above the proportional
    // size (widths are not exactly proportional) and step down until the measured text fits.
    const double proportional = size * std::max(0.0, width) / full;
    // Size 10, width 40, full width 50: proportional is 8, floor to 8.0, plus a step gives 8.25,
    // under the 9.75 cap. So 8.25, 8.0 and smaller are tried.
    double s = std::min(std::floor(proportional / kSizeStep) * kSizeStep + kSizeStep, size - kSizeStep);
    // The floor is `smallest`, or one quarter point when it is 0. The epsilon lets the floor
    // itself be tried despite rounding in the steps.
    for (; s >= std::max(smallest, kSizeStep) - kEpsilon; s -= kSizeStep)
        if (fits(s)) return s;
    // With a floor, the floor is returned even though the text is still too wide there.
    if (smallest > 0) return smallest;
    // Narrower than the smallest step holds.
    constexpr double kFine = 0.01;
    for (s = std::min(std::floor(proportional / kFine) * kFine + kFine, kSizeStep - kFine); s > kFine; s -= kFine)
        if (fits(s)) return s;
    // Nothing down to two hundredths fits, so the smallest fine step is given unmeasured.
    return kFine;
}

FigureFit figureFit(const QString& text, double width, const QString& family, double size, bool bold) {
    constexpr int kStretchStep = 5;
    // Nine stretches are tried, 100 down to 60, all at the full size.
    for (int stretch = 100; stretch >= kMinFigureStretch; stretch -= kStretchStep)
        if (fontMetrics(family, size, bold, stretch).width(text) <= width + kEpsilon) return {size, stretch};
    return {fittingSize(text, width, family, size, bold, 0, kMinFigureStretch), kMinFigureStretch};
}

} // namespace kit::report
