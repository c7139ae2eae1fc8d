/*
 * Maps a record code to "<folder>/<code>.jpg" and copies or loads that file. pictureFilePath()
 * trims the code and accepts it only through isPlainFileName(), so copyPictureFile() and
 * loadPictureFile() both fail for any other code. The copy reads the whole source first, then
 * writes through QSaveFile, so the destination is replaced only on commit().
 */
#include "masterdata/frame/PictureFiles.h"

#include "kit/picture/Picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace masterdata::pictures {

bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name) {
        // Control characters (below 0x20, and DEL) are refused along with the separators and
        // wildcard characters listed.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c)) return false;
    }
    // A name that ends in a dot or a blank cannot be kept on every file system.
    return !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

std::optional<QString> pictureFilePath(const QString& folder, const QString& code) {
    const QString c = code.trimmed();
    if (!isPlainFileName(c)) return std::nullopt;
    return QDir(folder).filePath(c + QStringLiteral(".jpg"));
}

bool copyPictureFile(const QString& source, const QString& folder, const QString& code) {
    std::optional<QString> dest = pictureFilePath(folder, code);
    if (!dest) return false;
    QFileInfo src(source);
    if (!src.isFile()) return false;
    QFileInfo to(*dest);
    // Comparing canonical paths catches the same file reached by another path; that case counts as
    // success without writing anything.
    if (to.exists() && src.canonicalFilePath() == to.canonicalFilePath()) return true;
    if (!QDir().mkpath(folder)) return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;
    QSaveFile out(*dest);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // A short write discards the temporary file, so an earlier picture under that code stays in
    // place.
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<QImage> loadPictureFile(const QString& folder, const QString& code) {
    std::optional<QString> path = pictureFilePath(folder, code);
    if (!path || !QFileInfo(*path).isFile()) return std::nullopt;
    return kit::loadPicture(*path);
}

} // namespace masterdata::pictures
