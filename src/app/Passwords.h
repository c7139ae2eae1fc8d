#pragma once
// Passwords are kept as salted, slow hashes (libsodium's Argon2id string form); a typed
// password is checked against the stored hash, never kept in the clear.
#include <QString>

namespace app {

QString hashPassword(const QString& password);
// True when the typed password matches the stored hash. An empty stored value matches only an
// empty password (a freshly delivered administrator row).
bool verifyPassword(const QString& stored, const QString& typed);

} // namespace app
