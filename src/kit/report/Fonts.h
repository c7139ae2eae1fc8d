#pragma once
// Report fonts: the Windows font names the layouts use ("宋体", "楷体_GB2312", "Arial")
// stand for installed fonts, and text is measured at a fixed resolution, so a layout comes
// out the same on every workstation and without a screen.
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace kit::report {

// The families that may print a layout's font name, in the order they are tried: the Windows
// font itself (宋体: SimSun), the Debian face of its style (Song: AR PL UMing CN, Kai: AR PL
// UKai CN), and last the default family.
QStringList fontCandidates(const QString& requested);
// The installed family that prints a layout's font name: its substitute when one is set,
// else the first installed candidate.
QString resolveFontFamily(const QString& requested);
// The family every unknown or missing font falls back to.
QString defaultFontFamily();
// Replaces the family a layout font name stands for (empty: back to the built-in choice).
void setFontSubstitute(const QString& requested, const QString& family);

// Metrics of one font, in millimetres. A stretch below 100 sets the letters narrower, in that
// percentage of their width (a figure condensed to fit its cell), their height kept.
class FontMetrics {
public:
    FontMetrics(const QString& family, double pointSize, bool bold, int stretch = 100);
    const QFont& font() const { return font_; }
    double ascent() const { return ascent_; }
    double lineHeight() const { return lineHeight_; }
    // Width of a text on one line.
    double width(const QString& text) const;
private:
    double advance(char16_t c) const;
    QFont font_;
    double ascent_ = 0;
    double lineHeight_ = 0;
    double scale_ = 0;   // mm per device unit
    // Advances of the characters met so far, in blocks of 256 made on first use.
    mutable std::unique_ptr<std::unique_ptr<float[]>[]> advances_;
};

// Shared metrics by (family, size, bold, stretch); lives while the program runs.
const FontMetrics& fontMetrics(const QString& family, double pointSize, bool bold, int stretch = 100);
// The font to draw with: the family, size and stretch, no kerning, so drawn texts are as wide
// as measured.
QFont makeReportFont(const QString& family, double pointSize, bool bold, int stretch = 100);

} // namespace kit::report
