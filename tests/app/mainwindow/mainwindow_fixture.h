#pragma once
// A program folder with a new database, the data module, and the main window built over it
// (its single-copy lock kept in the test's folder). The main window's end of the program is
// recorded instead of leaving the event loop.
#include "app/DataModule.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/Openers.h"
#include "app/Passwords.h"
#include "app/State.h"
#include "kit/sys/Errors.h"
#include "kit/ui/ScriptedPrompter.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace fabtest {

// Errors reported through kit::reportError, for the duration of a test.
struct ErrorLog {
    static QStringList& messages() {
        static QStringList m;
        return m;
    }
    static void handler(const std::exception& e, const QString&) { messages() << QString::fromUtf8(e.what()); }
    ErrorLog() {
        messages().clear();
        kit::setErrorHandler(&ErrorLog::handler);
    }
    ~ErrorLog() { kit::setErrorHandler(nullptr); }
};

class MainWindowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::OpenerRegistry::clear();
        main_ = std::make_unique<app::Tfrmain>(dir());
        ASSERT_TRUE(main_->created());
        main_->onEndProgram = [this] { ended_ = true; };
    }
    void TearDown() override {
        // Windows opened by a test are freed before the main window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main_.get() && w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        QApplication::processEvents();
        main_.reset();
        app::OpenerRegistry::clear();
        AppTest::TearDown();
    }

    // Adds an operator with a password and optional configo rows (item, flag).
    void addOperator(const QString& no, const QString& name, const QString& password,
                     const QList<QPair<QString, QVariant>>& rights = {}) {
        con().exec("INSERT INTO opcrl (bh, xm, pw, rh) VALUES (:p1, :p2, :p3, '')",
                   {{"p1", no}, {"p2", name}, {"p3", app::hashPassword(password)}});
        for (const auto& r : rights)
            con().exec("INSERT INTO configo (bh, intno, name, szbj) VALUES (:p1, :p2, '', :p3)",
                       {{"p1", no}, {"p2", r.first}, {"p3", r.second}});
    }
    void setSwitches(bool zwbj, bool probj) {
        con().exec("UPDATE config SET zwbj=:p1, probj=:p2", {{"p1", zwbj}, {"p2", probj}});
    }

    // Answers the next login window with an operator number and a password (nullopt: 取消).
    void scheduleLogin(const QString& no, std::optional<QString> password) {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, no, password] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dlg = qobject_cast<app::TFrpassword*>(w);
                if (!dlg || !dlg->isVisible()) continue;
                timer->stop();
                timer->deleteLater();
                if (!password) {
                    dlg->Button2Click();
                    return;
                }
                dlg->ComboBox1->setEditText(no);
                dlg->Edit1->setText(*password);
                dlg->BokClick();
                return;
            }
        });
        timer->start();
    }
    // A full login through the main window; returns what the login answered.
    bool loginThroughWindow(const QString& no, std::optional<QString> password) {
        scheduleLogin(no, std::move(password));
        return main_->login();
    }

    QAction* item(const QString& name) { return main_->menuItem(name); }
    template <class W = QWidget>
    W* control(const QString& name) {
        return main_->findChild<W*>(name);
    }

    kit::ui::ScriptedPrompter prompts;
    std::unique_ptr<app::Tfrmain> main_;
    bool ended_ = false;
};

} // namespace fabtest
