/*
 * Binds the general picture helpers to the material folder "mpicture" beside the program, and to
 * the edit window's 336 x 256 frame at (440, 96). Each function only supplies that folder or frame
 * to its general counterpart.
 */
#include "masterdata/materials/MaterialPicture.h"

#include "kit/sys/Paths.h"

namespace masterdata::pictures {

QString materialPictureDir() { return kit::programPath(QStringLiteral("mpicture")); }

std::optional<QString> materialPicturePath(const QString& code) { return pictureFilePath(materialPictureDir(), code); }

bool copyMaterialPicture(const QString& source, const QString& code) {
    return copyPictureFile(source, materialPictureDir(), code);
}

std::optional<QImage> loadMaterialPicture(const QString& code) { return loadPictureFile(materialPictureDir(), code); }

QRect fitPicture(const QSize& natural) { return fitPicture(natural, QRect(440, 96, 336, 256)); }

} // namespace masterdata::pictures
