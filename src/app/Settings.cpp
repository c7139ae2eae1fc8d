/*
 * Reads and writes fabwork.ini through one lazily opened QSettings, which store() reopens whenever
 * Settings::filePath changes. On opening, missing plain defaults are written and synced. The
 * secret defaults are hashed and written only when secret() first needs them. Getters read through
 * text() or secret(); setters write and sync at once.
 */
#include "app/Settings.h"

#include "app/Passwords.h"
#include "kit/sys/Paths.h"

#include <QFile>
#include <QSettings>

namespace app {
namespace {

struct Defaults {
    const char* key;
    const char* value;
    bool secret;
};
// Delivered defaults. Entries marked secret are only ever stored as hashes from hashPassword.
const Defaults kDefaults[] = {
    {"operators/admin", "652", false},
    {"operators/hardware", "417", false},
    {"operators/semifinished", "735", false},
    {"passwords/maintenance", "qkvmtz415086", true},
    {"passwords/database", "460285", true},
    {"console/mergeDatabase", "tvmerch.db", false},
};

QSettings& store() {
    static QString openedFor;
    static std::unique_ptr<QSettings> s;
    QString path = Settings::filePath();
    // Reopens when the program path has moved, dropping the earlier QSettings.
    if (!s || openedFor != path) {
        s = std::make_unique<QSettings>(path, QSettings::IniFormat);
        openedFor = path;
        bool wrote = false;
        for (const Defaults& d : kDefaults) {
            // Secrets are hashed when first checked (hashing is deliberately slow).
            if (d.secret || s->contains(QLatin1String(d.key))) continue;
            s->setValue(QLatin1String(d.key), d.secret ? hashPassword(QString::fromUtf8(d.value)) : QString::fromUtf8(d.value));
            wrote = true;
        }
        // Syncs only when something was added, so an up-to-date file is not rewritten on every
        // open.
        if (wrote) s->sync();
    }
    return *s;
}

// A missing key yields an empty string; Startup warns when the administrator number is empty.
QString text(const char* key) { return store().value(QLatin1String(key)).toString(); }

// The stored hash of a secret, written from its delivered default when the file has none.
QString secret(const char* key) {
    QSettings& s = store();
    // Writes a hashed default only for keys listed in kDefaults. Any other missing key stays
    // missing and reads as empty.
    if (!s.contains(QLatin1String(key))) {
        for (const Defaults& d : kDefaults)
            if (qstrcmp(d.key, key) == 0) s.setValue(QLatin1String(key), hashPassword(QString::fromUtf8(d.value)));
        s.sync();
    }
    return s.value(QLatin1String(key)).toString();
}
} // namespace

QString Settings::filePath() { return kit::programPath(QStringLiteral("fabwork.ini")); }
QString Settings::adminNo() { return text("operators/admin"); }
QString Settings::hardwareOperatorNo() { return text("operators/hardware"); }
QString Settings::semiOperatorNo() { return text("operators/semifinished"); }
bool Settings::checkMaintenancePassword(const QString& typed) { return verifyPassword(secret("passwords/maintenance"), typed); }
bool Settings::checkDatabasePassword(const QString& typed) { return verifyPassword(secret("passwords/database"), typed); }
QString Settings::mergeDatabasePath() { return kit::programPath(text("console/mergeDatabase")); }

void Settings::setAdminNo(const QString& no) {
    store().setValue(QStringLiteral("operators/admin"), no);
    store().sync();
}

void Settings::setMaintenancePassword(const QString& password) {
    store().setValue(QStringLiteral("passwords/maintenance"), hashPassword(password));
    store().sync();
}

void Settings::reload() {
    // Re-reading happens on the next access when the path changed; force it by syncing.
    store().sync();
}

} // namespace app
