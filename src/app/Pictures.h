#pragma once
// The pictures of the main window: tool-bar icons, navigation pictures with their highlighted
// twins, category icons and the built-in background. The icons come from the desktop's icon
// themes (Oxygen first, then Adwaita and hicolor); when none has the icon, a plain drawn
// badge takes its place, so a missing theme costs only looks.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace app::pictures {

// The first of names found in an installed theme at size (scaled from another size when that
// size is missing); a null pixmap when no theme has any of them.
QPixmap themeIcon(const QStringList& names, int size);

// An icon at size, or a drawn badge with the first character of caption.
QPixmap iconOrBadge(const QStringList& names, int size, const QString& caption);

// The highlighted form of a picture: lighter, on a framed glow.
QPixmap highlighted(const QPixmap& picture);

// A navigation picture: the icon (48 pixels) over its caption. highlighted: the twin shown
// under the mouse.
QPixmap navigationPicture(const QStringList& names, const QString& caption, bool highlighted);
QSize navigationPictureSize();

// A category icon of the category bar: a larger icon over its caption.
QPixmap categoryPicture(const QStringList& names, const QString& caption, bool highlighted);
QSize categoryPictureSize();

// A tool-bar icon (16 pixels) with its under-the-mouse twin as the Active mode.
QIcon toolIcon(const QStringList& names, const QString& caption);

// The background shown while no picture is stored.
QPixmap defaultBackground(const QSize& size);

// The program's icon (window and notice box).
QIcon programIcon();

} // namespace app::pictures
