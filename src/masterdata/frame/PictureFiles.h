#pragma once
// Picture files of master records: "<folder>/<trimmed code>.jpg" beside the program (materials
// under mpicture/, employees under picture/photo/). A code that cannot be a plain file name (a
// path separator, a character a file name cannot hold, "." or "..") has no picture file, so no
// code can reach a file outside its folder.
#include <QImage>
#include <QString>
#include <optional>

namespace masterdata::pictures {

// Whether a trimmed code is a plain file name.
bool isPlainFileName(const QString& name);
// The picture file of a code in folder; nullopt when the code has none.
std::optional<QString> pictureFilePath(const QString& folder, const QString& code);
// Copies source to the code's picture file through a temporary file that replaces it (the
// folder is made when missing). A source that already is that file is left alone (true).
// False when the code has no picture file or the copy fails.
bool copyPictureFile(const QString& source, const QString& folder, const QString& code);
// Loads the code's picture (nullopt when there is none or it cannot be decoded).
std::optional<QImage> loadPictureFile(const QString& folder, const QString& code);

} // namespace masterdata::pictures
