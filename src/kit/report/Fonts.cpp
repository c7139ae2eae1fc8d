/*
 * Maps layout font names to installed families and builds drawing fonts. Text is measured on a
 * 1200 dpi off-screen image so widths do not depend on a screen. resolveFontFamily looks in a
 * per-name cache, then in the substitutes set by setFontSubstitute, then tries fontCandidates in
 * order against the installed families. FontMetrics fills per-character advances lazily, and
 * fontMetrics keeps one instance per family, size in hundredths of a point, weight and stretch.
 * All of this state lives in function-local statics that are never freed.
 */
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

// Keys are trimmed and lower-cased, both when stored and when looked up.
QMap<QString, QString>& substitutes() {
    static QMap<QString, QString> m;
    return m;
}

// Keyed by the requested name exactly as passed, so names differing only in spaces or case are
// cached separately.
QHash<QString, QString>& resolvedCache() {
    static QHash<QString, QString> c;
    return c;
}

// Each answer is remembered for the rest of the run, so a family installed later is not seen for a
// name already asked about.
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
        // 1200 / 0.0254 gives about 47244 dots per metre.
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
    if (family.isEmpty()) substitutes().remove(requested.trimmed().toLower());
    else substitutes().insert(requested.trimmed().toLower(), family);
    // Results already cached may rest on the old substitute, so every cached result is dropped.
    resolvedCache().clear();
}

QStringList fontCandidates(const QString& requested) {
    // The Windows CJK fonts print with themselves where they are installed; otherwise with the
    // Debian face of the same style: Song (Ming) by AR PL UMing, Kai by AR PL UKai, Hei by
    // the default family. Every list ends with the default family.
    static const QStringList song{QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")};
    static const QStringList nsong{QStringLiteral("NSimSun"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")};
    static const QStringList kai{QStringLiteral("KaiTi_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN")};
    static const QStringList hei{QStringLiteral("SimHei")};
    static const QHash<QString, const QStringList*> known{
        {QStringLiteral("宋体"), &song},           {QStringLiteral("simsun"), &song},
        {QStringLiteral("新宋体"), &nsong},        {QStringLiteral("nsimsun"), &nsong},
        {QStringLiteral("楷体_gb2312"), &kai},     {QStringLiteral("楷体"), &kai},
        {QStringLiteral("kaiti"), &kai},          {QStringLiteral("kaiti_gb2312"), &kai},
        {QStringLiteral("黑体"), &hei},            {QStringLiteral("simhei"), &hei},
    };
    const QString name = requested.trimmed();
    QStringList out;
    auto it = known.constFind(name.toLower());
    // A known name is replaced by its style's list, and the name as written is not added itself.
    if (it != known.constEnd()) out.append(**it);
    else if (!name.isEmpty()) out.append(name);
    // The default family is always last, so even an empty name has one candidate.
    out.append(defaultFontFamily());
    return out;
}

QString resolveFontFamily(const QString& requested) {
    auto cached = resolvedCache().constFind(requested);
    if (cached != resolvedCache().constEnd()) return *cached;
    // When no candidate is installed, the default family is still returned.
    QString result = defaultFontFamily();
    auto sub = substitutes().constFind(requested.trimmed().toLower());
    if (sub != substitutes().constEnd()) {
        // A substitute is used without checking that it is installed.
        result = *sub;
    } else {
        for (const QString& f : fontCandidates(requested))
            if (installed(f)) {
                result = f;
                break;
            }
    }
    resolvedCache().insert(requested, result);
    return result;
}

QFont makeReportFont(const QString& family, double pointSize, bool bold, int stretch) {
    QFont f;
    // Characters the face lacks print in the default family, measured and drawn alike.
    f.setFamilies(family == defaultFontFamily() ? QStringList{family} : QStringList{family, defaultFontFamily()});
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // Stretch is only set when it differs from 100.
    if (stretch != 100) f.setStretch(stretch);
    // No kerning means a text's width is the sum of its characters' advances, which is what
    // width() adds up.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

FontMetrics::FontMetrics(const QString& family, double pointSize, bool bold, int stretch)
    : font_(makeReportFont(family, pointSize, bold, stretch)) {
    QFontMetricsF fm(font_, &measureDevice());
    // 25.4 / 1200 is about 0.0212 mm per device unit.
    scale_ = 25.4 / kMeasureDpi;
    ascent_ = fm.ascent() * scale_;
    lineHeight_ = fm.height() * scale_;
}

double FontMetrics::advance(char16_t c) const {
    // A two-level table of 256 blocks of 256 floats, indexed by the high and low byte of the
    // UTF-16 unit. Only the blocks actually used are allocated, and -1 marks an advance not yet
    // measured.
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
        // A surrogate half has no advance of its own, so the whole text is measured in one call,
        // its earlier sum discarded.
        if (p[i].isSurrogate()) {
            // Characters outside the basic plane are rare: measure the whole text.
            QFontMetricsF fm(font_, &measureDevice());
            return fm.horizontalAdvance(text) * scale_;
        }
        w += advance(p[i].unicode());
    }
    return w;
}

const FontMetrics& fontMetrics(const QString& family, double pointSize, bool bold, int stretch) {
    struct Key {
        QString family;
        int size;
        bool bold;
        int stretch;
        bool operator==(const Key& o) const { return size == o.size && bold == o.bold && stretch == o.stretch && family == o.family; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return qHash(k.family) ^ (size_t(k.size) << 1) ^ size_t(k.bold) ^ (size_t(k.stretch) << 20);
        }
    };
    static std::unordered_map<Key, std::unique_ptr<FontMetrics>, KeyHash> cache;
    // Sizes equal to a hundredth of a point share an entry: 10.004 and 10.0 both key as 1000, and
    // they get the metrics of whichever size was asked for first.
    Key k{family, qRound(pointSize * 100), bold, stretch};
    auto it = cache.find(k);
    if (it != cache.end()) return *it->second;
    auto m = std::make_unique<FontMetrics>(family, pointSize, bold, stretch);
    // The reference is taken before the move. The unique_ptr keeps the object at one address when
    // the map rehashes, so returned references stay valid.
    const FontMetrics& ref = *m;
    cache.emplace(std::move(k), std::move(m));
    return ref;
}

} // namespace kit::report
