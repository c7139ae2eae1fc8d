/*
 * Produces every picture of the main window from icons installed on the system. A name is looked
 * up in the icon themes oxygen/base, Adwaita and hicolor, indexed once on first use. When no theme
 * has it, a coloured badge showing the caption's first character is drawn. Navigation and category
 * cards place that icon over a wrapped caption, tool icons pair a plain and a highlighted version,
 * and the background and program icon reuse the same lookup.
 */
#include "app/Pictures.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QStandardPaths>

namespace app::pictures {

namespace {

// name -> size -> file, per theme, themes in order of preference.
using ThemeIndex = QHash<QString, QMap<int, QString>>;

ThemeIndex indexTheme(const QString& root) {
    ThemeIndex idx;
    // The backreference accepts only square size folders: "48x48" gives 48, while "48x32" or
    // "scalable" are skipped.
    static const QRegularExpression sizeDir(QStringLiteral("^(\\d+)x\\1$"));
    const QStringList sizes = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& s : sizes) {
        auto m = sizeDir.match(s);
        if (!m.hasMatch()) continue;
        const int size = m.captured(1).toInt();
        // Context folders such as apps or actions are searched recursively for PNG files only.
        QDirIterator it(QDir(root).filePath(s), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString base = it.fileInfo().completeBaseName();
            if (base.contains(QLatin1String("symbolic"))) continue;   // one-colour icons
            // A second file with the same base name and size in one theme root replaces the first.
            idx[base].insert(size, path);
        }
    }
    return idx;
}

const QList<ThemeIndex>& themes() {
    static const QList<ThemeIndex> list = [] {
        QStringList bases = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                      QStandardPaths::LocateDirectory);
        // The standard system icon folder is searched even when the platform's data locations do
        // not list it.
        if (!bases.contains(QStringLiteral("/usr/share/icons"))) bases << QStringLiteral("/usr/share/icons");
        QList<ThemeIndex> l;
        for (const QString& theme : {QStringLiteral("oxygen/base"), QStringLiteral("Adwaita"), QStringLiteral("hicolor")}) {
            ThemeIndex merged;
            for (const QString& b : bases) {
                const QString root = QDir(b).filePath(theme);
                if (!QDir(root).exists()) continue;
                const ThemeIndex one = indexTheme(root);
                // When bases overlap, the first base that has a name at a given size keeps it;
                // later bases fill only sizes still missing.
                for (auto it = one.begin(); it != one.end(); ++it)
                    for (auto s = it.value().begin(); s != it.value().end(); ++s)
                        if (!merged[it.key()].contains(s.key())) merged[it.key()].insert(s.key(), s.value());
            }
            // A theme with no icons is left out; with none installed the list is empty and every
            // lookup falls back to a badge.
            if (!merged.isEmpty()) l << merged;
        }
        return l;
    }();
    return list;
}

// The file of the size nearest above size (scaling down looks better), else the largest.
QString pick(const QMap<int, QString>& sizes, int size) {
    // With sizes {16, 22, 48}: a request for 32 gets 48 from lowerBound, and 64 finds nothing
    // above and takes the largest, 48. Each indexed name has at least one size, so last() always
    // has an entry.
    if (sizes.contains(size)) return sizes.value(size);
    auto above = sizes.lowerBound(size);
    if (above != sizes.end()) return above.value();
    return sizes.last();
}

QColor badgeColour(const QString& caption) {
    static const QColor colours[] = {QColor(0x3a, 0x7b, 0xd5), QColor(0x2e, 0x9e, 0x5b), QColor(0xd9, 0x7b, 0x1e),
                                     QColor(0xb0, 0x3a, 0x8e), QColor(0x1f, 0x9a, 0xa8), QColor(0xc4, 0x3c, 0x3c)};
    // The colour comes from the caption's hash, so a caption gets the same one of the six colours
    // wherever it is drawn.
    uint h = qHash(caption);
    return colours[h % (sizeof colours / sizeof colours[0])];
}

QPixmap badge(int size, const QString& caption) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = badgeColour(caption);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.setPen(QPen(c.darker(130), 1));
    // The corner radius scales with the badge: a 16-pixel badge rounds by 3.2.
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // A 16-pixel badge gets an 8-pixel letter (16*11/20) and a 48-pixel badge a 26-pixel letter;
    // the floor of 8 keeps tiny sizes legible.
    f.setPixelSize(qMax(8, size * 11 / 20));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // Only the first character is drawn; an empty caption leaves a blank badge.
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, caption.left(1));
    return pm;
}

QPixmap lighter(const QPixmap& src, int percent) {
    QImage img = src.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb px = line[x];
            int a = qAlpha(px);
            if (!a) continue;
            // Each colour channel moves the given percent of the way to white: 100 at 18% becomes
            // 100+155*18/100 = 127. Alpha is kept, and fully transparent pixels are skipped.
            auto up = [percent](int v) { return qMin(255, v + (255 - v) * percent / 100); };
            line[x] = qRgba(up(qRed(px)), up(qGreen(px)), up(qBlue(px)), a);
        }
    }
    return QPixmap::fromImage(img);
}

QFont captionFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Icon over caption on a transparent card; the highlighted card has a glow and a frame.
QPixmap card(const QSize& size, int iconSize, const QStringList& names, const QString& caption, bool hi,
             int captionPixels) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame is inset by 1.5 so the 1.5-pixel pen stays inside the pixmap.
    const QRectF frame(1.5, 1.5, size.width() - 3, size.height() - 3);
    if (hi) {
        QLinearGradient g(0, 0, 0, size.height());
        g.setColorAt(0, QColor(255, 251, 222));
        g.setColorAt(1, QColor(255, 226, 150));
        p.setBrush(g);
        p.setPen(QPen(QColor(230, 150, 30), 1.5));
        p.drawRoundedRect(frame, 8, 8);
    }
    // The icon is centred horizontally 6 pixels from the top. On a 116x90 navigation card with a
    // 48-pixel icon the caption box starts at y 57, is 112 wide and 31 high, and wraps words
    // within it.
    QPixmap icon = iconOrBadge(names, iconSize, caption);
    if (hi) icon = lighter(icon, 18);
    const int top = 6;
    p.drawPixmap(QRect((size.width() - iconSize) / 2, top, iconSize, iconSize), icon);
    p.setFont(captionFont(captionPixels, hi));
    p.setPen(hi ? QColor(0, 60, 170) : QColor(40, 40, 40));
    const QRect textRect(2, top + iconSize + 3, size.width() - 4, size.height() - top - iconSize - 5);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    return pm;
}

} // namespace

QPixmap themeIcon(const QStringList& names, int size) {
    for (const ThemeIndex& t : themes())
        for (const QString& n : names) {
            auto it = t.constFind(n);
            if (it == t.constEnd()) continue;
            QPixmap pm(pick(it.value(), size));
            if (pm.isNull()) continue;
            // Scaling keeps the aspect ratio, so a non-square file ends up no larger than size in
            // either direction.
            if (pm.width() != size || pm.height() != size)
                pm = pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            return pm;
        }
    return QPixmap();
}

QPixmap iconOrBadge(const QStringList& names, int size, const QString& caption) {
    QPixmap pm = themeIcon(names, size);
    return pm.isNull() ? badge(size, caption) : pm;
}

QPixmap highlighted(const QPixmap& picture) {
    QPixmap pm(picture.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow radius is the larger side divided by 1.4, about 11.4 for a 16-pixel picture.
    QRadialGradient g(pm.rect().center(), qMax(pm.width(), pm.height()) / 1.4);
    g.setColorAt(0, QColor(255, 240, 170, 230));
    g.setColorAt(1, QColor(255, 200, 80, 120));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 150, 30), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, pm.width() - 1, pm.height() - 1), 3, 3);
    // The picture itself is drawn at the origin over the glow, lightened by 15%.
    p.drawPixmap(0, 0, lighter(picture, 15));
    return pm;
}

QSize navigationPictureSize() { return QSize(116, 90); }

QPixmap navigationPicture(const QStringList& names, const QString& caption, bool hi) {
    return card(navigationPictureSize(), 48, names, caption, hi, 14);
}

QSize categoryPictureSize() { return QSize(140, 86); }

QPixmap categoryPicture(const QStringList& names, const QString& caption, bool hi) {
    return card(categoryPictureSize(), 48, names, caption, hi, 14);
}

QIcon toolIcon(const QStringList& names, const QString& caption) {
    QPixmap normal = iconOrBadge(names, 16, caption);
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    // The Active state, used while the pointer is over the tool, shows the icon lightened by 10%
    // and then placed on the highlight.
    icon.addPixmap(highlighted(lighter(normal, 10)), QIcon::Active);
    return icon;
}

QPixmap defaultBackground(const QSize& size) {
    // An invalid or empty size falls back to 1024x768.
    QSize s = size.isValid() && !size.isEmpty() ? size : QSize(1024, 768);
    QPixmap pm(s);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, s.width(), s.height());
    g.setColorAt(0, QColor(0xfd, 0xf8, 0xe8));
    g.setColorAt(0.55, QColor(0xe6, 0xf4, 0xf1));
    g.setColorAt(1, QColor(0xb8, 0xdf, 0xdc));
    p.fillRect(pm.rect(), g);
    // Soft rings in the lower right corner.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        QColor c(0, 128, 128, 18 + i * 4);
        p.setBrush(c);
        // At 768 pixels high the rings have radii 384, 330, 276, 222 and 168 around (896, 692) on
        // a 1024-wide picture. The smaller ones are drawn over the larger with rising alpha, so
        // the colour deepens towards the centre.
        const int r = s.height() / 2 - i * s.height() / 14;
        p.drawEllipse(QPoint(s.width() - s.width() / 8, s.height() - s.height() / 10), r, r);
    }
    QPixmap logo = themeIcon({QStringLiteral("applications-toys")}, 128);
    if (!logo.isNull()) {
        p.setOpacity(0.85);
        // The 128-pixel logo is centred vertically on a third of the height; the title moves 150
        // pixels right when the logo is present.
        p.drawPixmap(s.width() / 10, s.height() / 3 - 64, logo);
        p.setOpacity(1);
    }
    p.setPen(QColor(0x4b, 0x2a, 0x7b));
    // The title font is a sixteenth of the height, 48 pixels at 768, and never below 24.
    p.setFont(captionFont(qMax(24, s.height() / 16), true));
    QRect textRect(s.width() / 10 + (logo.isNull() ? 0 : 150), s.height() / 3 - 60, s.width(), 90);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tuvaro生产管理系统"));
    return pm;
}

QIcon programIcon() {
    QIcon icon;
    // Each size falls back to its own "T" badge independently, so one icon can mix theme pictures
    // and badges.
    for (int size : {16, 22, 32, 48, 64, 128}) {
        QPixmap pm = themeIcon({QStringLiteral("applications-toys")}, size);
        if (pm.isNull()) pm = badge(size, QStringLiteral("T"));
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace app::pictures
