#include "kit/report/Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <memory>
#include <unordered_map>

namespace kit::report {

namespace {

// Resolution text is measured at: fine enough that hinting does not matter.
constexpr int kMeasureDpi = 1200;

QMap<QString, QString>& substitutes() {
    static QMap<QString, QString> m;
    return m;
}

QHash<QString, QString>& resolvedCache() {
    static QHash<QString, QString> c;
    return c;
}

bool installed(const QString& family) {
    static QHash<QString, bool> known;
    auto it = known.find(family);
    if (it != known.end()) return *it;
    bool has = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    known.insert(family, has);
    return has;
}

const QImage& measureDevice() {
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        int dpm = qRound(kMeasureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

} // namespace

QString defaultFontFamily() { return QStringLiteral("WenQuanYi Micro Hei"); }

void setFontSubstitute(const QString& requested, const QString& family) {
    if (family.isEmpty()) substitutes().remove(requested.toLower());
    else substitutes().insert(requested.toLower(), family);
    resolvedCache().clear();
}

QString resolveFontFamily(const QString& requested) {
    auto cached = resolvedCache().find(requested);
    if (cached != resolvedCache().end()) return *cached;
    QString key = requested.trimmed().toLower();
    QString result;
    auto sub = substitutes().find(key);
    if (sub != substitutes().end()) {
        result = *sub;
    } else {
        // The Windows CJK fonts print with themselves when installed; otherwise with the
        // default family, whose glyphs carry their Unicode values into PDF files.
        static const QHash<QString, QStringList> known{
            {QStringLiteral("宋体"), {QStringLiteral("SimSun")}},
            {QStringLiteral("simsun"), {QStringLiteral("SimSun")}},
            {QStringLiteral("新宋体"), {QStringLiteral("NSimSun"), QStringLiteral("SimSun")}},
            {QStringLiteral("nsimsun"), {QStringLiteral("NSimSun"), QStringLiteral("SimSun")}},
            {QStringLiteral("楷体_gb2312"), {QStringLiteral("KaiTi_GB2312"), QStringLiteral("KaiTi")}},
            {QStringLiteral("楷体"), {QStringLiteral("KaiTi")}},
            {QStringLiteral("kaiti"), {QStringLiteral("KaiTi")}},
            {QStringLiteral("kaiti_gb2312"), {QStringLiteral("KaiTi_GB2312"), QStringLiteral("KaiTi")}},
            {QStringLiteral("黑体"), {QStringLiteral("SimHei")}},
            {QStringLiteral("simhei"), {QStringLiteral("SimHei")}},
        };
        auto it = known.find(key);
        if (it != known.end()) {
            for (const QString& f : *it)
                if (installed(f)) { result = f; break; }
        } else if (!key.isEmpty() && installed(requested.trimmed())) {
            result = requested.trimmed();
        }
        if (result.isEmpty()) result = defaultFontFamily();
    }
    resolvedCache().insert(requested, result);
    return result;
}

QFont makeReportFont(const QString& family, double pointSize, bool bold) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

FontMetrics::FontMetrics(const QString& family, double pointSize, bool bold)
    : font_(makeReportFont(family, pointSize, bold)) {
    QFontMetricsF fm(font_, &measureDevice());
    scale_ = 25.4 / kMeasureDpi;
    ascent_ = fm.ascent() * scale_;
    lineHeight_ = fm.height() * scale_;
}

double FontMetrics::advance(char16_t c) const {
    if (!advances_) advances_ = std::make_unique<std::unique_ptr<float[]>[]>(256);
    std::unique_ptr<float[]>& block = advances_[c >> 8];
    if (!block) {
        block = std::make_unique<float[]>(256);
        std::fill_n(block.get(), 256, -1.0f);
    }
    float& w = block[c & 0xFF];
    if (w < 0) {
        QFontMetricsF fm(font_, &measureDevice());
        w = float(fm.horizontalAdvance(QChar(c)) * scale_);
    }
    return w;
}

double FontMetrics::width(const QString& text) const {
    double w = 0;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i].isSurrogate()) {
            // Characters outside the basic plane are rare: measure the whole text.
            QFontMetricsF fm(font_, &measureDevice());
            return fm.horizontalAdvance(text) * scale_;
        }
        w += advance(p[i].unicode());
    }
    return w;
}

const FontMetrics& fontMetrics(const QString& family, double pointSize, bool bold) {
    struct Key {
        QString family;
        int size;
        bool bold;
        bool operator==(const Key& o) const { return size == o.size && bold == o.bold && family == o.family; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return qHash(k.family) ^ (size_t(k.size) << 1) ^ size_t(k.bold); }
    };
    static std::unordered_map<Key, std::unique_ptr<FontMetrics>, KeyHash> cache;
    Key k{family, qRound(pointSize * 100), bold};
    auto it = cache.find(k);
    if (it != cache.end()) return *it->second;
    auto m = std::make_unique<FontMetrics>(family, pointSize, bold);
    const FontMetrics& ref = *m;
    cache.emplace(std::move(k), std::move(m));
    return ref;
}

} // namespace kit::report
