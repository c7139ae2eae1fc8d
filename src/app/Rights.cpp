/*
 * Computes the function rights of a login from a fixed table of item-to-control bindings, the main
 * menu's designed visibility, the operator's configo rows and two module switches. resetToDesign
 * fills items_ from the menu catalog and controls_ from every bound or switch-listed control.
 * applyOperatorRows then overwrites items and their bound controls row by row, and applySwitches
 * clears further entries when a switch is false. applyLogin runs these three in that order, so
 * each login starts from the design and no earlier operator's grants remain. readConfigoRows and
 * readModuleSwitches fetch the inputs through the data module's shared datasets.
 */
#include "app/Rights.h"

#include "app/DataModule.h"
#include "app/MenuCatalog.h"

#include <QSet>

namespace app {

namespace {

// One row of the binding table: an item name and the controls that take its right.
struct Binding {
    const char* item;
    QStringList controls;
};

// The controls that follow an item's right. PC7 (the cash/bank picture group) is shown or
// hidden; every other control is enabled or disabled.
const QList<Binding>& bindings() {
    // Some controls appear under two items (IMG221 and IMG351 under both M3L and M97), so
    // whichever of those rows comes later in applyOperatorRows decides them.
    static const QList<Binding> b = {
        {"M20", {"PC7"}},
        {"M21", {"ToolButton1", "IMG121"}},
        {"M22", {"ToolButton9", "IMG111"}},
        {"M23", {"IMG131"}},
        {"M24", {"IMG141"}},
        {"M25", {"IMG151"}},
        {"M26", {"IMG161"}},
        {"M31", {"ToolButton2", "IMG411"}},
        {"M32", {"ToolButton5"}},
        {"M33", {"ToolButton7", "IMG211"}},
        {"M34", {"IMG241"}},
        {"M35", {"ToolButton4", "IMG421"}},
        {"M36", {"IMG461"}},
        {"M37", {"ToolButton3", "IMG441"}},
        {"M3D", {"ToolButton6", "IMG451"}},
        {"M3G", {"ToolButton8", "IMG521"}},
        {"M3H", {"IMG551"}},
        {"M3I", {"IMG511"}},
        {"M3J", {"IMG541"}},
        {"M3K", {"IMG561"}},
        {"M3L", {"IMG221", "IMG351"}},
        {"M62", {"STXT21"}},
        {"M63", {"STXT23"}},
        {"M65", {"STXT42"}},
        {"M66", {"STXT45"}},
        {"M67", {"STXT43"}},
        {"M69", {"STXT44"}},
        {"M6E", {"STXT53"}},
        {"M6F", {"STXT54"}},
        {"M6G", {"STXT51"}},
        {"M6H", {"STXT52"}},
        {"M6I", {"STXT55"}},
        {"M6J", {"STXT34", "STXT22"}},
        {"M91", {"IMG311"}},
        {"M92", {"IMG321"}},
        {"M93", {"IMG341"}},
        {"M97", {"IMG351", "IMG221"}},
        {"M98", {"STXT31"}},
        {"M99", {"STXT32"}},
        {"M9A", {"STXT33"}},
    };
    return b;
}

const QSet<QString>& rightsItems() {
    // Built once from the menu catalog: non-separator entries whose name starts with 'M'. Entries
    // such as N5 or N20 are left out, so configo rows naming them are ignored.
    static const QSet<QString> s = [] {
        QSet<QString> r;
        for (const MenuItemDef& m : mainMenuItems())
            if (!m.separator && m.name[0] == 'M') r.insert(QString::fromLatin1(m.name));
        return r;
    }();
    return s;
}

// The designed visibility of PC7: the cash/bank picture group is hidden in the form.
constexpr bool kPc7Designed = false;

} // namespace

FunctionRights::FunctionRights() { resetToDesign(); }

void FunctionRights::resetToDesign() {
    items_.clear();
    // Every menu entry, separators included, gets its designed visibility, so itemVisible answers
    // even for names that configo cannot change.
    for (const MenuItemDef& m : mainMenuItems()) items_.insert(QString::fromLatin1(m.name), m.visible);
    controls_.clear();
    for (const QString& c : allControls()) controls_.insert(c, true);
    // Must follow the loop above: allControls includes PC7 (bound to M20), and that loop has just
    // set it true.
    controls_.insert(QStringLiteral("PC7"), kPc7Designed);
}

void FunctionRights::applyOperatorRows(const QList<ConfigoRow>& rows) {
    for (const ConfigoRow& row : rows) {
        const QString item = row.intno.trimmed();
        // Names outside rightsItems, including names left blank after trimming, are skipped rather
        // than stored.
        if (!isRightsItem(item)) continue;
        // A flag without a value grants nothing.
        const bool on = !row.szbj.isNull() && row.szbj.isValid() && row.szbj.toBool();
        // Plain assignment, so the later row wins: with two rows for M21 (true, then false), M21
        // ends hidden and ToolButton1 and IMG121 end disabled.
        items_[item] = on;
        for (const QString& c : boundControls(item)) controls_[c] = on;
    }
}

void FunctionRights::applySwitches(bool zwbj, bool probj) {
    // Only a false switch acts. Because applyLogin runs this after the operator rows, it can hide
    // items those rows granted.
    if (!probj)
        for (const QString& n : probjHidden()) items_[n] = false;
    if (!zwbj) {
        for (const QString& n : zwbjHidden()) items_[n] = false;
        for (const QString& c : zwbjDisabled()) controls_[c] = false;
    }
}

void FunctionRights::applyLogin(bool administrator, const QList<ConfigoRow>& rows, bool zwbj, bool probj) {
    resetToDesign();
    // An administrator keeps the designed state; only the switches narrow it.
    if (!administrator) applyOperatorRows(rows);
    applySwitches(zwbj, probj);
}

// Names never inserted read as hidden.
bool FunctionRights::itemVisible(const QString& name) const { return items_.value(name, false); }

// Unknown controls read as enabled, the opposite default of itemVisible.
bool FunctionRights::controlEnabled(const QString& name) const { return controls_.value(name, true); }

bool FunctionRights::isRightsItem(const QString& name) { return rightsItems().contains(name); }

QStringList FunctionRights::boundControls(const QString& item) {
    for (const Binding& b : bindings())
        if (item == QLatin1String(b.item)) return b.controls;
    return {};
}

QStringList FunctionRights::allControls() {
    QStringList all;
    for (const Binding& b : bindings())
        for (const QString& c : b.controls)
            if (!all.contains(c)) all << c;
    for (const QString& c : zwbjDisabled())
        if (!all.contains(c)) all << c;
    return all;
}

const QStringList& FunctionRights::probjHidden() {
    static const QStringList l = {"N20", "M39", "M3A", "M3B", "M3C", "N10", "M94", "M95", "M96", "M9C", "M6C"};
    return l;
}

const QStringList& FunctionRights::zwbjHidden() {
    static const QStringList l = {"M20", "N5",  "M3K", "M3L", "M3M", "M44", "M97",
                                  "N6",  "M6I", "M6J", "M6K", "M6L"};
    return l;
}

const QStringList& FunctionRights::zwbjDisabled() {
    static const QStringList l = {"IMG221", "IMG351", "IMG561", "STXT55", "STXT22", "STXT34"};
    return l;
}

QList<ConfigoRow> readConfigoRows(Tfrdm& dm, const QString& operatorNo) {
    QList<ConfigoRow> rows;
    kit::db::Dataset& q = *dm.AQcom1;
    // AQcom1 is shared, so it is closed before its SQL is replaced and closed again after reading.
    q.close();
    q.setSql(QStringLiteral("SELECT * from configo where bh=:p1"));
    q.setParam(QStringLiteral("p1"), operatorNo);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const kit::db::Field& flag = q.fieldByName(QStringLiteral("szbj"));
        // A null szbj becomes an invalid QVariant, which applyOperatorRows treats as no grant.
        rows.append({q.fieldByName(QStringLiteral("intno")).asString(), flag.isNull() ? QVariant() : QVariant(flag.asBoolean())});
    }
    q.close();
    return rows;
}

void readModuleSwitches(Tfrdm& dm, bool& zwbj, bool& probj) {
    // Reads the row that is current after open, then closes the dataset again.
    dm.Atconfig->open();
    zwbj = dm.Atconfig->fieldByName(QStringLiteral("zwbj")).asBoolean();
    probj = dm.Atconfig->fieldByName(QStringLiteral("probj")).asBoolean();
    dm.Atconfig->close();
}

} // namespace app
