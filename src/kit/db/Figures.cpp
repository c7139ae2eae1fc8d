/*
 * Holds the one range check for figures and the Chinese refusal texts; checkTypedFigure combines
 * figureFits with typedFigureText to throw kit::ConvertError.
 */
#include "kit/db/Figures.h"

#include <cmath>

namespace kit::db {

// NaN and infinities fail isfinite, and exactly 1e15 fails because the bound is strict.
bool figureFits(double value) { return std::isfinite(value) && std::fabs(value) < kFigureLimit; }

QString typedFigureText(const QString& typed) {
    return QStringLiteral("输入的数值 %1 超出范围：数值须是绝对值小于 1,000,000,000,000,000 的数（最多 15 位整数）。\n"
                          "该数值没有保存，请重新输入。")
        .arg(typed.trimmed());
}

QString computedFigureText() {
    return QStringLiteral("计算结果超出范围（超过 15 位整数），本次操作没有保存，数据没有改动。\n"
                          "请检查数量、重量、单价和金额是否输入有误。");
}

void checkTypedFigure(double value, const QString& typed) {
    if (!figureFits(value)) throw kit::ConvertError(typedFigureText(typed));
}

} // namespace kit::db
