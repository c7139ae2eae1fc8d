/*
 * Hashes and checks passwords with libsodium's string-form password hash. The library is
 * initialised once before either call, and the UTF-8 copy of the typed text is wiped after use.
 */
#include "app/Passwords.h"

#include "kit/sys/Errors.h"

#include <sodium.h>

namespace app {
namespace {
void ensureSodium() {
    // sodium_init runs once through the static initialiser; a failure is remembered, so every
    // later call throws the same error.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw kit::Error(QStringLiteral("密码库初始化失败"));
}
// Interactive limits keep a login quick on plant PCs while staying a slow hash.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
} // namespace

QString hashPassword(const QString& password) {
    ensureSodium();
    QByteArray pw = password.toUtf8();
    // The string form fits in STRBYTES including its terminator and is plain ASCII, which is why
    // Latin-1 conversions suffice in both directions.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), pw.size(), kOps, kMem) != 0)
        throw kit::Error(QStringLiteral("密码加密失败"));
    sodium_memzero(pw.data(), pw.size());
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& typed) {
    // An empty stored value is compared without hashing, so no library call is needed for a fresh
    // row.
    if (stored.isEmpty()) return typed.isEmpty();
    ensureSodium();
    QByteArray s = stored.toLatin1();
    QByteArray pw = typed.toUtf8();
    bool ok = crypto_pwhash_str_verify(s.constData(), pw.constData(), pw.size()) == 0;
    sodium_memzero(pw.data(), pw.size());
    return ok;
}

} // namespace app
