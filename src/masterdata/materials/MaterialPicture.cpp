#include "masterdata/materials/MaterialPicture.h"

#include "kit/picture/Picture.h"
#include "kit/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace masterdata::pictures {

QString materialPictureDir() { return kit::programPath(QStringLiteral("mpicture")); }

bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c)) return false;
    }
    // A name that ends in a dot or a blank cannot be kept on every file system.
    return !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

std::optional<QString> materialPicturePath(const QString& code) {
    const QString c = code.trimmed();
    if (!isPlainFileName(c)) return std::nullopt;
    return QDir(materialPictureDir()).filePath(c + QStringLiteral(".jpg"));
}

std::optional<QString> pictureTypeRefusal(const QString& fileName) {
    const QString last = fileName.right(3).toUpper();
    if (last == QStringLiteral("JPG") || last == QStringLiteral("BMP")) return std::nullopt;
    return last + QStringLiteral("不是JPG或BMP图片");
}

bool copyMaterialPicture(const QString& source, const QString& code) {
    std::optional<QString> dest = materialPicturePath(code);
    if (!dest) return false;
    QFileInfo src(source);
    if (!src.isFile()) return false;
    QFileInfo to(*dest);
    if (to.exists() && src.canonicalFilePath() == to.canonicalFilePath()) return true;
    if (!QDir().mkpath(materialPictureDir())) return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;
    QSaveFile out(*dest);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<QImage> loadMaterialPicture(const QString& code) {
    std::optional<QString> path = materialPicturePath(code);
    if (!path || !QFileInfo(*path).isFile()) return std::nullopt;
    return kit::loadPicture(*path);
}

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
