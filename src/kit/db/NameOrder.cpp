/*
 * Orders names the Chinese way through one ICU collator per thread. nameSortKey turns a text into
 * bytes whose plain byte order follows the collator, and compareNames compares two texts with the
 * collator directly. registerNameKey exposes the key builder to SQL as namekey(). When no collator
 * could be opened, both fall back to code-unit order: UTF-8 bytes or QString::compare.
 */
#include "kit/db/NameOrder.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <memory>
#include <vector>

namespace kit::db {

namespace {

struct CollatorClose {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator per thread: an ICU collator is not to be shared between threads.
UCollator* collator() {
    // The lambda runs once per thread, on that thread's first call, and the unique_ptr closes the
    // collator when the thread ends. raw can still be null after both opens, which every caller
    // checks.
    thread_local std::unique_ptr<UCollator, CollatorClose> c = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* raw = ucol_open("zh_CN", &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            raw = ucol_open("", &status);   // the root order still sorts by script, never fails
        }
        return std::unique_ptr<UCollator, CollatorClose>(raw);
    }();
    return c.get();
}

void namekeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The function is registered as SQLITE_UTF16, so the engine hands over UTF-16 in native byte
    // order. bytes16 counts bytes, hence the halving to QChar units.
    const void* text = sqlite3_value_text16(argv[0]);
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString s = QString::fromRawData(static_cast<const QChar*>(text), bytes / 2);
    const QByteArray key = nameSortKey(s);
    // SQLITE_TRANSIENT makes the engine copy the key, because key is freed when this function
    // returns.
    sqlite3_result_blob(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

} // namespace

QByteArray nameSortKey(const QString& text) {
    UCollator* c = collator();
    if (!c) return text.toUtf8();
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    // The first guess is 4 bytes per UTF-16 unit plus 16, so a 5-unit name gets 36 bytes.
    // ucol_getSortKey returns the length it needs when that is larger, and the retry below uses
    // exactly that size.
    std::vector<uint8_t> buf(size_t(text.size()) * 4 + 16);
    int32_t n = ucol_getSortKey(c, chars, int32_t(text.size()), buf.data(), int32_t(buf.size()));
    if (n > int32_t(buf.size())) {
        buf.resize(size_t(n));
        n = ucol_getSortKey(c, chars, int32_t(text.size()), buf.data(), int32_t(buf.size()));
    }
    // The key ends in a zero byte; without it, byte order is the same.
    if (n > 0 && buf[size_t(n - 1)] == 0) --n;
    return QByteArray(reinterpret_cast<const char*>(buf.data()), n);
}

int compareNames(const QString& a, const QString& b) {
    UCollator* c = collator();
    if (!c) return QString::compare(a, b);
    return int(ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size())));
}

void registerNameKey(sqlite3* db) {
    if (!db) return;
    sqlite3_create_function_v2(db, "namekey", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &namekeyFunction,
                               nullptr, nullptr, nullptr);
}

} // namespace kit::db
