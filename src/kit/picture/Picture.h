#pragma once
// Pictures the program shows: photos of materials, products and employees, the background
// and shipping marks. JPEG files are decoded with libjpeg (grayscale, RGB/YCbCr and CMYK,
// including Adobe's inverted CMYK); a decoding failure comes back as an error text and never
// ends the process. Files saved as BMP under a ".jpg" name are recognised by their first bytes;
// other formats Qt reads (BMP, PNG, GIF, ICO) are accepted as they are.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace kit {

// Reads and decodes a picture file; nullopt with *error set when it cannot be read or decoded.
std::optional<QImage> loadPicture(const QString& path, QString* error = nullptr);
// Decodes a picture held in memory (a stored picture column, a resource).
std::optional<QImage> decodePicture(const QByteArray& data, QString* error = nullptr);
// Decodes JPEG data only.
std::optional<QImage> decodeJpeg(const QByteArray& data, QString* error = nullptr);

// The first bytes tell the format: "BM" a Windows bitmap, FF D8 a JPEG.
bool looksLikeJpeg(const QByteArray& data);
bool looksLikeBmp(const QByteArray& data);

} // namespace kit
