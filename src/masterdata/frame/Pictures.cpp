/*
 * Picture helpers that touch no files: the name check of a chosen file, the fitted rectangle and
 * the copy-failure text.
 */
#include "masterdata/frame/Pictures.h"

#include <cmath>

namespace masterdata::pictures {

std::optional<QString> pictureTypeRefusal(const QString& fileName) {
    const QString last = fileName.trimmed().right(3).toUpper();
    if (last == QStringLiteral("JPG") || last == QStringLiteral("BMP")) return std::nullopt;
    return last + QStringLiteral("不是JPG或BMP图片");
}

QRect fitPicture(const QSize& natural, const QRect& frame) {
    if (natural.width() <= 0 || natural.height() <= 0 || frame.isEmpty()) return frame;
    const double r = double(natural.width()) / natural.height();
    const double fr = double(frame.width()) / frame.height();
    // Example: a 400x200 picture (r 2.0) in a 300x300 frame (fr 1.0) takes width 300 and height
    // lround(300 / 2.0) = 150, anchored at the frame's top-left.
    if (r >= fr) return QRect(frame.topLeft(), QSize(frame.width(), int(std::lround(frame.width() / r))));
    return QRect(frame.topLeft(), QSize(int(std::lround(frame.height() * r)), frame.height()));
}

QString copyFailedText() {
    return QStringLiteral("保存图片失败，请检查选择图片、货号及系统设置中的图片") + QLatin1Char('\r') +
           QStringLiteral("保存位置是否正确,图片属性是否为非只读.");
}

} // namespace masterdata::pictures
