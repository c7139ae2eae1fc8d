#pragma once
// Material pictures: the file "mpicture/<trimmed code>.jpg" beside the program. A code that
// cannot be a plain file name (a path separator, a character a file name cannot hold, "." or
// "..") has no picture file.
#include "masterdata/frame/PictureFiles.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace masterdata::pictures {

QString materialPictureDir();
// The picture file of a material code; nullopt when the code has none.
std::optional<QString> materialPicturePath(const QString& code);

// The chosen file must end in "JPG" or "BMP" (upper-cased last three characters); otherwise
// the refusal text: those three characters followed by "不是JPG或BMP图片".
std::optional<QString> pictureTypeRefusal(const QString& fileName);

// Copies source to the material's picture file through a temporary file that replaces it. A
// source that already is that file is left alone (true). False when the code has no picture
// file or the copy fails.
bool copyMaterialPicture(const QString& source, const QString& code);

// Loads the material's picture (nullopt when there is none or it cannot be decoded).
std::optional<QImage> loadMaterialPicture(const QString& code);

// Where a picture of natural size sits when fitted into the 336 x 256 frame at (440, 96).
QRect fitPicture(const QSize& natural);

QString copyFailedText();

} // namespace masterdata::pictures
