#pragma once
// Function rights: which main-menu items an operator sees and which tool-bar buttons,
// navigation pictures and navigation texts bound to those items are usable. The state is
// computed here without any widget; the main window copies it onto its controls.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace app {

class Tfrdm;

// One row of configo: the item it names and its visibility flag (may hold no value).
struct ConfigoRow {
    QString intno;
    QVariant szbj;
};

class FunctionRights {
public:
    // Starts in the designed state of the menu (every control enabled, PC7 hidden).
    FunctionRights();

    // Back to the designed state.
    void resetToDesign();
    // The rows of a non-administrator operator, in table order (the later row wins).
    void applyOperatorRows(const QList<ConfigoRow>& rows);
    // The module switches (accounting, production mode); a true switch changes nothing.
    void applySwitches(bool zwbj, bool probj);
    // The whole login: designed state, the operator's rows unless administrator, switches.
    void applyLogin(bool administrator, const QList<ConfigoRow>& rows, bool zwbj, bool probj);

    // Visibility of a menu entry (item, top-level menu or named separator).
    bool itemVisible(const QString& name) const;
    // Whether a bound control is usable (for PC7: shown).
    bool controlEnabled(const QString& name) const;

    const QHash<QString, bool>& items() const { return items_; }
    const QHash<QString, bool>& controls() const { return controls_; }

    // The items that a configo row may name (every command item and top-level menu).
    static bool isRightsItem(const QString& name);
    // The tool-bar buttons, navigation pictures and texts (and PC7) bound to an item.
    static QStringList boundControls(const QString& item);
    // Every control named by the bound-control and switch lists.
    static QStringList allControls();
    // The entries that a false switch hides, and the controls that a false zwbj disables.
    static const QStringList& probjHidden();
    static const QStringList& zwbjHidden();
    static const QStringList& zwbjDisabled();

private:
    QHash<QString, bool> items_;
    QHash<QString, bool> controls_;
};

// Reads the logged-in operator's configo rows (through AQcom1) in table order.
QList<ConfigoRow> readConfigoRows(Tfrdm& dm, const QString& operatorNo);
// Reads zwbj and probj of the options row (through Atconfig).
void readModuleSwitches(Tfrdm& dm, bool& zwbj, bool& probj);

} // namespace app
