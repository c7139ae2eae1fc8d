#include "masterdata/materials/MaterialPicture.h"

#include "kit/sys/Paths.h"

#include <cmath>

namespace masterdata::pictures {

QString materialPictureDir() { return kit::programPath(QStringLiteral("mpicture")); }

std::optional<QString> materialPicturePath(const QString& code) { return pictureFilePath(materialPictureDir(), code); }

std::optional<QString> pictureTypeRefusal(const QString& fileName) {
    const QString last = fileName.right(3).toUpper();
    if (last == QStringLiteral("JPG") || last == QStringLiteral("BMP")) return std::nullopt;
    return last + QStringLiteral("不是JPG或BMP图片");
}

bool copyMaterialPicture(const QString& source, const QString& code) {
    return copyPictureFile(source, materialPictureDir(), code);
}

std::optional<QImage> loadMaterialPicture(const QString& code) { return loadPictureFile(materialPictureDir(), code); }

QRect fitPicture(const QSize& natural) {
    if (natural.width() <= 0 || natural.height() <= 0) return QRect(440, 96, 336, 256);
    const double r = double(natural.width()) / natural.height();
    if (r >= 336.0 / 256.0) return QRect(440, 96, 336, int(std::lround(336.0 / r)));
    return QRect(440, 96, int(std::lround(256.0 * r)), 256);
}

QString copyFailedText() {
    return QStringLiteral("保存图片失败，请检查选择图片、货号及系统设置中的图片") + QLatin1Char('\r') +
           QStringLiteral("保存位置是否正确,图片属性是否为非只读.");
}

} // namespace masterdata::pictures
