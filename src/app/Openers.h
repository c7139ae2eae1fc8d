#pragma once
// The openers of the main window: one table row per menu item that opens a window (or runs a
// command of another module) says which gates it passes, which state fields it writes and
// which shared dataset it prepares. Windows and commands are registered by the modules that
// build them; an item whose window or command is not registered is not available, and the
// main window shows it greyed.
//
// The protocol of an opener: gates in the row's order (a refusal shows its text and ends the
// handler with nothing changed), then the state fields, then the main window is disabled, the
// window created, the dataset prepared (a document list re-points its header dataset with the
// row's SQL text and opens it; a list opens its dataset as it is) and the window shown
// without blocking. The window enables the main window again when it closes. A failure while
// creating the window or preparing the dataset frees the window and enables the main window
// again before the error is reported.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace app {

enum class GateKind {
    Administrator,        // operatorNo must be the administrator number, else the refusal
    AdministratorNamed,   // the same; the refusal names the administrator number
    OperatorPassword,     // the operator's password asked again
    MaintenancePassword,  // notice, maintenance password
};

struct Gate {
    GateKind kind;
    QString refusal;      // Administrator only
};

struct OpenerDef {
    QString item;           // menu item name ("M33")
    QList<Gate> gates;
    int pickerCaller = -1;  // value written into pickerCaller; -1 leaves it
    QString newDocFlag;     // "F" for document lists; empty leaves it
    QString assemblyMode;   // "T"/"F" for production-floor and outsourcing lists; empty leaves it
    QString dataset;        // data module dataset the opener prepares; empty: none
    QString sql;            // replaces the dataset's SQL text when not empty
    QString window;         // class of the window shown; empty: a command without a window
    QString caption;        // the window's caption as designed (for reference and tests)
};

using WindowFactory = std::function<QWidget*(QWidget* owner)>;
using Command = std::function<void(QWidget* mainWindow)>;
using GateCheck = std::function<bool()>;

class OpenerRegistry {
public:
    // The table of every opener of the main menu.
    static const QList<OpenerDef>& table();
    static const OpenerDef* find(const QString& item);

    // A window class becomes available for every item that shows it. The factory creates the
    // window (top-level, no Qt parent) and may create the hidden helper windows it needs.
    static void addWindow(const QString& windowClass, WindowFactory factory);
    // The window of one item, in place of its class's factory (an item that shows the class's
    // window set up its own way, e.g. with a button the other items of the class hide).
    static void addItemWindow(const QString& item, WindowFactory factory);
    // A command item (closings, annual backup, stock updates) runs its own code after the
    // table's gates.
    static void addCommand(const QString& item, Command command);
    // A further gate of an item, told by the window's own module; runs after the table's.
    static void addGate(const QString& item, GateCheck check);
    // Forgets every registration (tests).
    static void clear();

    static bool hasWindow(const QString& windowClass);
    // Creates a registered window (a list another window opens as its picker); nullptr when
    // none is registered under that class.
    static QWidget* createWindow(const QString& windowClass, QWidget* owner);
    // Whether choosing the item does something: its window or command is registered.
    static bool available(const QString& item);
};

// Runs the opener of item from the main window. Returns the window shown, or nullptr when a
// gate refused, the item ran a command, or nothing is registered for it.
QWidget* runOpener(const QString& item, QWidget* mainWindow);

// Runs one gate; shows the refusal itself and answers false when it does not pass.
bool passGate(const Gate& gate);

// Called by the main window when it closes, after the company row and the connection were
// closed (the shut-down questions and the daily backup).
using ShutdownHandler = std::function<void(QWidget* mainWindow)>;
void setShutdownHandler(ShutdownHandler handler);
const ShutdownHandler& shutdownHandler();

} // namespace app
