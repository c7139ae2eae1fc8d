#pragma once
// What the master edit windows do with pictures besides keeping their files (PictureFiles.h):
// the check of a chosen file's name, where a picture sits in its frame, and the refusal after a
// failed copy.
#include "masterdata/frame/PictureFiles.h"

#include <QRect>
#include <QSize>

namespace masterdata::pictures {

// The chosen file must end in "JPG" or "BMP" (upper-cased last three characters of the trimmed
// name); otherwise the refusal text: those three characters followed by "不是JPG或BMP图片".
std::optional<QString> pictureTypeRefusal(const QString& fileName);

// Where a picture of natural size sits when fitted into frame: the frame's whole width when the
// picture is at least as wide for its height as the frame, else the frame's whole height; the
// other side keeps the picture's proportions (rounded). An empty picture fills the frame.
QRect fitPicture(const QSize& natural, const QRect& frame);

// The refusal after a failed copy.
QString copyFailedText();

} // namespace masterdata::pictures
