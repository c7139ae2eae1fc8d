#pragma once
// Fitting text into the width its element has on the page. A figure (an amount, a quantity,
// a date, a page number) never loses a digit and never leaves its cell: when it is wider than
// its cell it prints in a smaller size of the same font, down to a legible minimum, and when
// even that is too wide it goes on over further lines of its cell in that size (the band grows
// to hold them, Report.cpp). Any other text is cut, and only between two characters.
#include "kit/report/Fonts.h"

#include <QString>

namespace kit::report {

// The smallest size a figure is set in to fit its cell, points.
constexpr double kMinFigureSize = 6.0;

// Whether a text is written as a figure: digits with the signs and separators that numbers,
// dates and times use ("-1,234.50", "2009-03-05", "14:05", "12%").
bool looksLikeFigure(const QString& text);

// The longest start of a text that is at most `width` wide, cut between characters (a
// character and its combining marks or surrogate halves stay together).
QString cutToWidth(const QString& text, double width, const FontMetrics& fm);

// The largest size, in quarter points from `size` down to kMinFigureSize, at which a text is
// at most `width` wide; kMinFigureSize when it is wider even there.
double fittingSize(const QString& text, double width, const QString& family, double size, bool bold);

} // namespace kit::report
