#pragma once
// Names in the Chinese order that Qt's zh_CN collator gives (ICU's Chinese rules): digits digit
// by digit, then Chinese characters by their pinyin, then Latin letters (case-blind first, lower
// case before upper case). The sort keys and every list ordered by a name are checked with them.
#include <QStringList>

namespace fabtest {

inline const QStringList& namesInChineseOrder() {
    static const QStringList names = {
        QString(),
        QStringLiteral("10号"),
        QStringLiteral("2号"),
        QStringLiteral("阿胶"),   // a
        QStringLiteral("丙料"),   // bing
        QStringLiteral("甲料"),   // jia
        QStringLiteral("李四"),   // li
        QStringLiteral("王五"),   // wang
        QStringLiteral("乙料"),   // yi
        QStringLiteral("张三"),   // zhang
        QStringLiteral("张三丰"),
        QStringLiteral("A料"),    // a Chinese character before a Latin one
        QStringLiteral("abc"),
        QStringLiteral("ABC"),
        QStringLiteral("Z"),
    };
    return names;
}

} // namespace fabtest
