/*
 * Implements the program's prompts (messages, text and password input, file and folder choice) on
 * Qt widgets behind a replaceable Prompter. prompter() returns the one set with setPrompter, or
 * the built-in WidgetPrompter when none is set. The info, warning, error, confirm and yesNo
 * helpers build a Message and read the Button that comes back. Every widget prompt is parented to
 * askingWindow() and run with execAbove.
 */
#include "kit/ui/Prompts.h"

#include "kit/ui/Windows.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace kit::ui {
namespace {

QPointer<QWidget> g_parent;
QString g_title = QStringLiteral("Tuvaro软件");

QWidget* parentWidget() { return askingWindow(); }

// A message box is as narrow as its text; its title bar must still show the whole caption
// (the window system's buttons and the icon take about as much again as two dozen letters).
void fitCaption(QMessageBox& box) {
    const QFontMetrics fm(box.font());
    // The wanted width is the caption's width plus 24 average characters, capped at three quarters
    // of the screen's free width.
    int want = fm.horizontalAdvance(box.windowTitle()) + fm.averageCharWidth() * 24;
    if (QScreen* s = box.screen()) want = std::min(want, s->availableGeometry().width() * 3 / 4);
    // A zero-height spacer across all columns in a new bottom row forces that minimum width; a box
    // with any other layout is left as it is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(want, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}


class WidgetPrompter : public Prompter {
public:
    Button message(const Message& m) override {
        QMessageBox box(parentWidget());
        box.setWindowTitle(m.caption);
        box.setText(m.text);
        switch (m.icon) {
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::None: break;
        }
        // One table maps buttons in both directions: to standard buttons on the way in and back
        // from the result on the way out.
        const std::pair<Button, QMessageBox::StandardButton> map[] = {
            {Button::Ok, QMessageBox::Ok}, {Button::Cancel, QMessageBox::Cancel}, {Button::Yes, QMessageBox::Yes},
            {Button::No, QMessageBox::No}, {Button::Abort, QMessageBox::Abort}, {Button::Retry, QMessageBox::Retry},
            {Button::Ignore, QMessageBox::Ignore}};
        QMessageBox::StandardButtons sb;
        for (auto& [b, s] : map)
            if (m.buttons.testFlag(b)) sb |= s;
        box.setStandardButtons(sb);
        fitCaption(box);
        for (auto& [b, s] : map)
            if (m.defaultButton == b) box.setDefaultButton(s);
        int r = execAbove(box, box.parentWidget());
        // exec returns the StandardButton pressed, which is mapped back here.
        for (auto& [b, s] : map)
            if (r == s) return b;
        // A result matching no mapped button reads as Cancel when Cancel was offered, and
        // otherwise as No.
        return m.buttons.testFlag(Button::Cancel) ? Button::Cancel : Button::No;
    }
    std::optional<QString> password(const QString& caption, const QString& prompt, const QString& initial) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial) override {
        QInputDialog dlg(parentWidget());
        dlg.setWindowTitle(caption);
        dlg.setLabelText(prompt);
        dlg.setTextValue(initial);
        if (execAbove(dlg, dlg.parentWidget()) != QDialog::Accepted) return std::nullopt;
        return dlg.textValue();
    }
    std::optional<QString> openFile(const QString& caption, const QString& dir, const QString& filter) override {
        QFileDialog dlg(parentWidget(), caption, dir, filter);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        return chosen(dlg);
    }
    std::optional<QString> saveFile(const QString& caption, const QString& dir, const QString& filter) override {
        QFileDialog dlg(parentWidget(), caption, dir, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        return chosen(dlg);
    }
    std::optional<QString> chooseFolder(const QString& caption, const QString& dir) override {
        QFileDialog dlg(parentWidget(), caption, dir);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
        return chosen(dlg);
    }

private:
    static std::optional<QString> chosen(QFileDialog& dlg) {
        if (execAbove(dlg, dlg.parentWidget()) != QDialog::Accepted) return std::nullopt;
        const QStringList files = dlg.selectedFiles();
        // An empty selection, or an empty first path, counts as no choice.
        if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
        return files.first();
    }
};

WidgetPrompter g_default;
// When null, prompter() falls back to the widget prompter.
Prompter* g_current = nullptr;
} // namespace

// The masked prompt is a dialog of its own (PasswordDialog.cpp); it is declared here.
std::optional<QString> showPasswordDialog(QWidget* parent, const QString& caption, const QString& prompt, const QString& initial);

std::optional<QString> WidgetPrompter::password(const QString& caption, const QString& prompt, const QString& initial) {
    return showPasswordDialog(parentWidget(), caption, prompt, initial);
}

Prompter& prompter() { return g_current ? *g_current : g_default; }
void setPrompter(Prompter* p) { g_current = p; }
void setPromptParent(QWidget* w) { g_parent = w; }
QWidget* promptParent() { return g_parent; }
QString appTitle() { return g_title; }
void setAppTitle(const QString& title) { g_title = title; }

// Each of these three shows a single OK button, and its result is ignored.
void info(const QString& text, const QString& caption) { prompter().message({caption, text, Icon::Information, Button::Ok}); }
void warning(const QString& text, const QString& caption) { prompter().message({caption, text, Icon::Warning, Button::Ok}); }
void error(const QString& text, const QString& caption) { prompter().message({caption, text, Icon::Error, Button::Ok}); }
bool confirm(const QString& text, const QString& caption, Icon icon) {
    // Only OK counts as consent; Cancel, or a box closed some other way, gives false.
    return prompter().message({caption, text, icon, Button::Ok | Button::Cancel}) == Button::Ok;
}
bool yesNo(const QString& text, const QString& caption, Icon icon) {
    return prompter().message({caption, text, icon, Button::Yes | Button::No}) == Button::Yes;
}

} // namespace kit::ui
