#include "kit/ui/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace kit::ui {
namespace {

QPointer<QWidget> g_parent;
QString g_title = QStringLiteral("Tuvaro软件");

QWidget* parentWidget() {
    if (g_parent) return g_parent;
    return QApplication::activeWindow();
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
        const std::pair<Button, QMessageBox::StandardButton> map[] = {
            {Button::Ok, QMessageBox::Ok}, {Button::Cancel, QMessageBox::Cancel}, {Button::Yes, QMessageBox::Yes},
            {Button::No, QMessageBox::No}, {Button::Abort, QMessageBox::Abort}, {Button::Retry, QMessageBox::Retry},
            {Button::Ignore, QMessageBox::Ignore}};
        QMessageBox::StandardButtons sb;
        for (auto& [b, s] : map)
            if (m.buttons.testFlag(b)) sb |= s;
        box.setStandardButtons(sb);
        for (auto& [b, s] : map)
            if (m.defaultButton == b) box.setDefaultButton(s);
        int r = box.exec();
        for (auto& [b, s] : map)
            if (r == s) return b;
        return m.buttons.testFlag(Button::Cancel) ? Button::Cancel : Button::No;
    }
    std::optional<QString> password(const QString& caption, const QString& prompt, const QString& initial) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial) override {
        bool ok = false;
        QString t = QInputDialog::getText(parentWidget(), caption, prompt, QLineEdit::Normal, initial, &ok);
        if (!ok) return std::nullopt;
        return t;
    }
    std::optional<QString> openFile(const QString& caption, const QString& dir, const QString& filter) override {
        QString f = QFileDialog::getOpenFileName(parentWidget(), caption, dir, filter);
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QString> saveFile(const QString& caption, const QString& dir, const QString& filter) override {
        QString f = QFileDialog::getSaveFileName(parentWidget(), caption, dir, filter);
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QString> chooseFolder(const QString& caption, const QString& dir) override {
        QString f = QFileDialog::getExistingDirectory(parentWidget(), caption, dir);
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
};

WidgetPrompter g_default;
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
QString appTitle() { return g_title; }
void setAppTitle(const QString& title) { g_title = title; }

void info(const QString& text, const QString& caption) { prompter().message({caption, text, Icon::Information, Button::Ok}); }
void warning(const QString& text, const QString& caption) { prompter().message({caption, text, Icon::Warning, Button::Ok}); }
void error(const QString& text, const QString& caption) { prompter().message({caption, text, Icon::Error, Button::Ok}); }
bool confirm(const QString& text, const QString& caption, Icon icon) {
    return prompter().message({caption, text, icon, Button::Ok | Button::Cancel}) == Button::Ok;
}
bool yesNo(const QString& text, const QString& caption, Icon icon) {
    return prompter().message({caption, text, icon, Button::Yes | Button::No}) == Button::Yes;
}

} // namespace kit::ui
