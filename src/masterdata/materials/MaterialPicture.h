#pragma once
// Material pictures: the file "mpicture/<trimmed code>.jpg" beside the program (see
// masterdata/frame/PictureFiles.h for the rules every master picture follows).
#include "masterdata/frame/Pictures.h"

namespace masterdata::pictures {

QString materialPictureDir();
// The picture file of a material code; nullopt when the code has none.
std::optional<QString> materialPicturePath(const QString& code);
// Copies source to the material's picture file (see copyPictureFile).
bool copyMaterialPicture(const QString& source, const QString& code);
// Loads the material's picture (nullopt when there is none or it cannot be decoded).
std::optional<QImage> loadMaterialPicture(const QString& code);
// Where a picture of natural size sits when fitted into the 336 x 256 frame at (440, 96).
QRect fitPicture(const QSize& natural);

} // namespace masterdata::pictures
