#pragma once
// Fitting text into the width its element has on the page. A figure (an amount, a quantity,
// a date, a page number) never loses a digit, never leaves its cell and never breaks: when it
// is wider than its cell it prints on its one line in the same font with narrower letters, and
// where even the narrowest are too wide, in a smaller size too, as small as the cell makes it.
// A caption of the layout takes a smaller size, down to a legible minimum; any other text (and
// a caption even that does not fit) is cut, and only between two characters.
#include "kit/report/Fonts.h"

#include <QString>

namespace kit::report {

// The smallest size a caption is set in to fit its room, points.
constexpr double kMinCaptionSize = 6.0;
// The narrowest a figure's letters are set before its size goes down, percent of their width.
constexpr int kMinFigureStretch = 60;

// Whether a text is written as a figure: digits with the signs and separators that numbers,
// dates and times use ("-1,234.50", "2009-03-05", "14:05", "12%").
bool looksLikeFigure(const QString& text);

// The longest start of a text that is at most `width` wide, cut between characters (a
// character and its combining marks or surrogate halves stay together).
QString cutToWidth(const QString& text, double width, const FontMetrics& fm);

// The largest size, in quarter points from `size` down, at which a text is at most `width`
// wide. With a `smallest` size it goes no lower and gives that size when the text is wider
// even there; without one (0) the text always fits (below a quarter point in hundredths).
double fittingSize(const QString& text, double width, const QString& family, double size, bool bold, double smallest = 0,
                   int stretch = 100);

// How a figure is set to be at most `width` wide: in its size with its letters narrowed in steps
// of 5 % down to kMinFigureStretch, and where that is not enough, that narrow and in the size
// fittingSize gives (no smallest size).
struct FigureFit {
    double size = 0;
    int stretch = 100;
};
FigureFit figureFit(const QString& text, double width, const QString& family, double size, bool bold);

} // namespace kit::report
