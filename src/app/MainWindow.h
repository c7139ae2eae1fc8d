#pragma once
// The main window: the menu, the tool bar, the navigation panel with its category bar, the
// background picture and the status bar. Every menu command, tool-bar button, navigation
// picture and navigation text runs the handler of one main-menu item.
#include "app/LoginWindow.h"
#include "app/Rights.h"
#include "app/Startup.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace kit::sys {
class SingleInstance;
}

namespace app {

class PicturePair;
class NavText;

class Tfrmain : public QMainWindow, public StartupHost, public LoginHost {
    Q_OBJECT
public:
    // lockDir: folder of the single-copy lock (default: the user's runtime folder).
    explicit Tfrmain(const QString& lockDir = QString());
    ~Tfrmain() override;

    // False when another copy was running: the error was shown and the program must end.
    bool created() const { return created_; }

    // The handler of a main-menu item, as the menu, a tool-bar button, a navigation picture or
    // a navigation text runs it.
    void runItem(const QString& item);
    // Whether choosing the item does something in this build.
    bool itemAvailable(const QString& item) const;

    QAction* menuItem(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    const FunctionRights& rights() const { return rights_; }
    // The page shown by the navigation panel (1 to 5).
    int currentPage() const { return page_; }
    bool backgroundIsDesigned() const { return backgroundDesigned_; }
    QString backgroundPath() const { return backgroundPath_; }

    // StartupHost
    void showStatusDate(const QString& text) override;
    void showSplash() override;
    bool login() override;
    void setBackgroundPicture(const QString& path) override;
    void selectFirstNavigationGroup() override;

    // LoginHost
    void showOperatorCaption(const QString& operatorName) override;
    void applyRights(const FunctionRights& rights) override;

    // Ends the program at once (a failed login, a cancelled login, a start-up that failed):
    // closes the company row and the connection, then the handler (default: leave the event
    // loop). No shut-down questions.
    void endProgram();
    std::function<void()> onEndProgram;
    bool programEnded() const { return ended_; }

    // Re-reads which items have a window or command registered.
    void refreshAvailability();

    // Handlers that are not openers.
    void M16Click();       // shift change
    void M18Click();       // close the main window
    void M81Click();       // calculator
    void M83Click();       // help file
    void M86Click();       // notice box
    void N7Click();        // background picture from the menu
    void MenuItem1Click(); // background picture from the picture's popup
    void CheckBox1Click();
    void selectPage(int page);   // IMG12Click .. IMG52Click

    // Widgets by their designed names.
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Splitter1 = nullptr;
    QWidget* Panel8 = nullptr;
    QWidget* Panel9 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QString& lockDir);
    void FormShow();
    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    void buildNavigation();
    QWidget* buildPage(int index);
    void storeBackground(const QString& path);
    void loadBackground(const QString& path);
    void applyControls();
    void choosePictureDialog(bool fromMenu);

    std::unique_ptr<kit::sys::SingleInstance> single_;
    bool created_ = false;
    bool shownOnce_ = false;
    bool ended_ = false;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    // Clickable controls and the item whose handler they run ("" for none).
    QHash<QString, QString> controlItems_;
    QList<PicturePair*> pairs_;
    QList<NavText*> texts_;
    QList<QWidget*> pages_;
    QList<QFrame*> categoryFrames_;
    QList<PicturePair*> categoryPairs_;
    QList<QLabel*> statusPanels_;
    FunctionRights rights_;
    int page_ = 0;
    bool backgroundDesigned_ = true;
    QString backgroundPath_;
    QString pictureDialogTitle_;
    QString pictureDialogDir_;
};

// The main window of this program run (null before it is created).
Tfrmain* frmain();

} // namespace app
