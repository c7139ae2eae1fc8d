#pragma once
// Every message box and question of the program goes through one prompter, so tests can
// script the answers and read back exactly what was asked.
#include <QFlags>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kit::ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Button { None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8, Abort = 16, Retry = 32, Ignore = 64 };
Q_DECLARE_FLAGS(Buttons, Button)

struct Message {
    QString caption;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::None;  // None: the first button
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message box and returns the button pressed (Cancel or No when closed).
    virtual Button message(const Message& m) = 0;
    // A masked text prompt: the typed text on OK, nullopt on Cancel.
    virtual std::optional<QString> password(const QString& caption, const QString& prompt, const QString& initial) = 0;
    // A plain text prompt.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial) = 0;
    // File and folder choosers; nullopt when cancelled.
    virtual std::optional<QString> openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual std::optional<QString> saveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& dir) = 0;
};

// The process-wide prompter: message boxes by default; tests install a scripted one.
Prompter& prompter();
void setPrompter(Prompter* p);  // nullptr: back to the default
// The window that prompts are shown over (see askingWindow() when none is set). Every prompt
// opens above the window that asked, also when that window stays on top.
void setPromptParent(QWidget* w);
QWidget* promptParent();

// The caption of plain message boxes ("Tuvaro软件").
QString appTitle();
void setAppTitle(const QString& title);

// Conveniences over prompter().message.
void info(const QString& text, const QString& caption = appTitle());
void warning(const QString& text, const QString& caption = appTitle());
void error(const QString& text, const QString& caption = appTitle());
// OK / Cancel question; true on OK.
bool confirm(const QString& text, const QString& caption = appTitle(), Icon icon = Icon::Question);
// Yes / No question; true on Yes.
bool yesNo(const QString& text, const QString& caption = appTitle(), Icon icon = Icon::Question);

} // namespace kit::ui

Q_DECLARE_OPERATORS_FOR_FLAGS(kit::ui::Buttons)
