// The main window as built: menu, tool bar, navigation panel, background picture, the
// handlers that are not openers, and the single running copy.
#include "mainwindow_fixture.h"

#include "app/AboutBox.h"
#include "app/Desktop.h"
#include "app/MenuCatalog.h"
#include "app/Pictures.h"
#include "kit/sys/Paths.h"

#include <QCheckBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using fabtest::MainWindowTest;

// Sends a synthetic enter event at local point (5, 5) straight to the widget. The hover handlers
// then react without the window being shown or the real pointer moving. The global point comes
// from mapToGlobal, so handlers that read either position see the same spot.
void enter(QWidget* w) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &e);
}

// Counterpart of enter: a bare Leave event, used to check that leaving the highlighted picture
// itself puts it back to rest.
void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// A left press followed by its release, both sent synchronously, so any handler the click starts
// has already run when this returns. The release reports NoButton as the held buttons because
// nothing stays pressed after it.
void click(QWidget* w) {
    const QPointF p(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// The window is never shown in these tests, so nothing is laid out: the free area of a panel
// is taken beyond its children, which all sit in its upper left corner.
const QPoint kFreeArea(2000, 2000);

// A button-less move at the given point, by default kFreeArea, beyond every child. The event
// therefore lands on the panel itself rather than on a picture or text inside it.
void moveOver(QWidget* w, QPoint at = kFreeArea) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// A window that remembers it was made; closing it frees it.
struct Opened {
    // Class names in the order their factories were called; duplicates are kept, so one class
    // opened twice appears twice.
    QStringList classes;
};

// For each class, registers a factory that captures opened by reference, so opened must outlive
// every opener the test runs. The factory ignores the parent it is given and returns a parentless
// widget named after the class. Tests find it among the top-level widgets by that name and close
// it.
void registerRecording(Opened& opened, const QStringList& classes) {
    for (const QString& cls : classes)
        app::OpenerRegistry::addWindow(cls, [&opened, cls](QWidget*) {
            opened.classes << cls;
            auto* w = new QWidget;
            w->setObjectName(cls);
            return w;
        });
}

// Reads the picfilename column of config, where both background handlers store the chosen
// picture's name.
QString picfilename(kit::db::Connection& con) { return con.scalar("SELECT picfilename FROM config").toString(); }

// Before any login the title ends right after the operator label, the operator number is empty and
// pickerCaller is 0. frmain() hands back the window the fixture built.
TEST_F(MainWindowTest, DesignedCaptionAndEmptyOperatorBeforeTheLogin) {
    EXPECT_EQ(main_->windowTitle(), "Tuvaro生产管理(V2009)-用户名:");
    EXPECT_EQ(app::mainCaptionTitle(), "Tuvaro生产管理(V2009)-");
    EXPECT_TRUE(app::state().operatorNo.isEmpty());
    EXPECT_EQ(app::state().pickerCaller, 0);
    EXPECT_EQ(app::frmain(), main_.get());
}

// The bar's order (M9 between M3 and M4) comes from the catalogue, not from sorting the names.
// Every catalogue entry must have an action with the same name, visibility, separator flag,
// shortcut and, for non-separators, caption. Entries that name a parent must also sit in that
// menu.
TEST_F(MainWindowTest, MenuBarIsBuiltFromTheCatalogue) {
    QStringList bar;
    for (QAction* a : main_->menuBar()->actions()) bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"M1", "M2", "M3", "M9", "M4", "M5", "M6", "M7", "M8"}));
    EXPECT_EQ(main_->menuBar()->objectName(), "MainMenu1");
    for (const app::MenuItemDef& m : app::mainMenuItems()) {
        const QString name = QString::fromLatin1(m.name);
        QAction* a = item(name);
        ASSERT_NE(a, nullptr) << m.name;
        EXPECT_EQ(a->objectName(), name);
        EXPECT_EQ(a->isVisible(), m.visible) << m.name;
        EXPECT_EQ(a->isSeparator(), m.separator) << m.name;
        if (!m.separator) { EXPECT_EQ(a->text(), QString::fromUtf8(m.caption)) << m.name; }
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(m.shortcut))) << m.name;
        // An empty parent string marks a top-level entry, which has no parent menu to look in.
        if (*m.parent) {
            QMenu* parent = main_->menu(QString::fromLatin1(m.parent));
            ASSERT_NE(parent, nullptr);
            EXPECT_TRUE(parent->actions().contains(a)) << m.name;
        }
    }
    // F2 and F3 work from the whole window, not only from an open menu.
    EXPECT_TRUE(main_->actions().contains(item("M21")));
    EXPECT_TRUE(main_->actions().contains(item("M23")));
    // Item order within a menu follows the catalogue.
    QStringList helpMenu;
    // The N names are separators interleaved between the help items.
    for (QAction* a : main_->menu("M8")->actions()) helpMenu << a->objectName();
    EXPECT_EQ(helpMenu, (QStringList{"M86", "N27", "M81", "N28", "M82", "N29", "M83", "N30", "M84"}));
}

// Only visible widgets that have a name are listed. This leaves out unnamed tool-bar widgets and
// the hidden buttons 2, 5 and 3, and leaves the check box last. All ten buttons, hidden ones
// included, must still be 59×36 with a hover picture.
TEST_F(MainWindowTest, ToolBarButtonsInOrderWithCaptionsAndHoverPictures) {
    auto* tb = control<QToolBar>("ToolBar1");
    ASSERT_NE(tb, nullptr);
    QStringList shown;
    for (QAction* a : tb->actions())
        if (QWidget* w = tb->widgetForAction(a); w && a->isVisible() && !w->objectName().isEmpty()) shown << w->objectName();
    EXPECT_EQ(shown, (QStringList{"ToolButton9", "ToolButton1", "ToolButton7", "ToolButton4", "ToolButton6", "ToolButton8",
                                  "ToolButton15", "CheckBox1"}));
    const QList<QPair<QString, QString>> captions = {{"ToolButton9", "材料配件"}, {"ToolButton1", "产品资料"},
                                                     {"ToolButton7", "采购入仓"}, {"ToolButton4", "生产领料"},
                                                     {"ToolButton6", "产品入仓"}, {"ToolButton8", "产品出货"},
                                                     {"ToolButton15", "退出"},    {"ToolButton2", "生产布产"},
                                                     {"ToolButton5", "采购订货"}, {"ToolButton3", "半品入仓"}};
    for (const auto& c : captions) {
        auto* b = control<QToolButton>(c.first);
        ASSERT_NE(b, nullptr) << c.first.toStdString();
        EXPECT_EQ(b->text(), c.second);
        EXPECT_EQ(b->size(), QSize(59, 36));
        // Qt uses the Active icon mode while the mouse is over a tool button. A pixmap that
        // differs from the Normal one shows that a highlighted picture was supplied.
        const QImage normal = b->icon().pixmap(16, QIcon::Normal).toImage();
        const QImage hover = b->icon().pixmap(16, QIcon::Active).toImage();
        EXPECT_FALSE(normal.isNull());
        EXPECT_NE(normal, hover) << "no highlighted picture for " << c.first.toStdString();
    }
    // isHidden, not isVisible: the window is never shown, so isVisible would be false for every
    // button.
    for (const char* hidden : {"ToolButton2", "ToolButton5", "ToolButton3"}) EXPECT_TRUE(control<QWidget>(hidden)->isHidden());
    EXPECT_EQ(main_->CheckBox1->text(), "关闭导航窗口");
    EXPECT_FALSE(main_->CheckBox1->isChecked());
}

// SetUp clears the opener registry, so every item whose window or command is not registered starts
// greyed. The tool buttons and navigation pictures sharing that item's handler are greyed with it.
// Registration alone changes nothing until refreshAvailability runs.
TEST_F(MainWindowTest, ItemsWithoutTheirWindowAreGreyedUntilItIsRegistered) {
    // The main window's own handlers are always there.
    for (const char* own : {"M16", "M18", "M81", "M83", "M86"}) EXPECT_TRUE(item(own)->isEnabled()) << own;
    // Fixture for: M33, ToolButton7 and IMG211 all open Tfrin_mlist, so they change together
    // below.
    EXPECT_FALSE(item("M33")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("ToolButton7")->isEnabled());
    EXPECT_FALSE(control<QLabel>("IMG211")->isEnabled());
    EXPECT_FALSE(item("M11")->isEnabled());
    EXPECT_TRUE(control<QToolButton>("ToolButton15")->isEnabled());
    // A description text without a handler stays as it is.
    EXPECT_TRUE(control<QLabel>("STXT11")->isEnabled());

    // Registering the one class Tfrin_mlist enables every control whose opener shows it. M34 opens
    // a different class and stays greyed.
    app::OpenerRegistry::addWindow("Tfrin_mlist", [](QWidget*) { return new QWidget; });
    // M11 is registered as a command for its item, not as a window class.
    app::OpenerRegistry::addCommand("M11", [](QWidget*) {});
    main_->refreshAvailability();
    EXPECT_TRUE(item("M33")->isEnabled());
    EXPECT_TRUE(control<QToolButton>("ToolButton7")->isEnabled());
    EXPECT_TRUE(control<QLabel>("IMG211")->isEnabled());
    EXPECT_TRUE(item("M11")->isEnabled());
    EXPECT_FALSE(item("M34")->isEnabled());
}

// Each of the five categories has a page PANn, an icon area PANn2, a frame PCn, a caption label
// and an icon pair IMGn1/IMGn2 whose second member is the highlight.
TEST_F(MainWindowTest, NavigationPanelHasItsPagesPicturesAndTexts) {
    EXPECT_EQ(main_->Panel1->width(), 185);
    EXPECT_EQ(control<QLabel>("Panel6")->text(), "Tuvaro生产管理系统-面向玩具厂家:仓管、物控、外加工、布产、销售等业务管理......");
    const QStringList titles = {"基本资料", "采购管理", "外加工管理", "生产管理", "销售管理"};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_NE(control<QWidget>(QStringLiteral("PAN%1").arg(n)), nullptr);
        EXPECT_NE(control<QWidget>(QStringLiteral("PAN%1").arg(n) + "2"), nullptr);
        EXPECT_NE(control<QFrame>(QStringLiteral("PC%1").arg(n)), nullptr);
        EXPECT_EQ(control<QLabel>(QStringLiteral("PAN%1Caption").arg(n))->text(), titles[n - 1]);
        for (const char* suffix : {"1", "2"})
            EXPECT_NE(control<QLabel>(QStringLiteral("IMG%1%2").arg(n).arg(suffix)), nullptr) << n;
    }
    // Each plain picture's highlight partner is its first five characters plus "2", e.g. IMG121 →
    // IMG122. The two pictures must differ, and the highlight stays hidden at rest.
    for (const char* plain : {"IMG111", "IMG121", "IMG131", "IMG141", "IMG151", "IMG161", "IMG171", "IMG211", "IMG221",
                              "IMG231", "IMG241", "IMG311", "IMG321", "IMG331", "IMG341", "IMG351", "IMG411", "IMG421",
                              "IMG431", "IMG441", "IMG451", "IMG461", "IMG511", "IMG521", "IMG541", "IMG551", "IMG561"}) {
        auto* p = control<QLabel>(plain);
        auto* h = control<QLabel>(QString::fromLatin1(plain).left(5) + "2");
        ASSERT_TRUE(p && h) << plain;
        EXPECT_FALSE(p->pixmap().isNull());
        EXPECT_NE(p->pixmap().toImage(), h->pixmap().toImage()) << plain;
        EXPECT_TRUE(h->isHidden());
    }
    const QList<QPair<QString, QString>> texts = {
        {"STXT11", "◎材料资料-提供原料、五金、半成品、配件的管理"},
        {"STXT16", "◎员工资料-提供员工档案资料管理"},
        {"STXT21", "№采购入仓汇总-对购进原材料入仓单进行汇总"},
        {"STXT22", "№付款单汇总-对采购原材料的付款单进行汇总"},
        {"STXT23", "№退货单汇总-对原材料的退货单进行汇总"},
        {"STXT31", "☆外加工领料汇总-对外加工厂的领料单汇总"},
        {"STXT32", "☆外加工回收汇总-对外加工厂的交料单进行汇总"},
        {"STXT33", "☆外加工报废汇总-对外加工废品或耗损进行汇总"},
        {"STXT34", "☆付款单汇总-对付外加工的加工费进行汇总"},
        {"STXT41", "☆布产单-对客户定单进行生产布产跟踪"},
        {"STXT42", "☆生产领料-领取生产布产所需物料进行汇总"},
        {"STXT43", "☆半成品入仓-对车间半成品进行入仓"},
        {"STXT44", "☆产品入仓汇总-对生产成品入仓汇总"},
        {"STXT45", "☆生产退料-生产退回多余的物料进行汇总"},
        {"STXT51", "☆送样单汇总-对客户所送样品进行汇总"},
        {"STXT52", "☆补样品汇总-对客户的补样品配件进行汇总"},
        {"STXT53", "☆出货单汇总-对客户的发货进行汇总"},
        {"STXT54", "☆退货单汇总-对客户的退货进行汇总"},
        {"STXT55", "☆收款单汇总-对客户的收款单进行汇总"},
    };
    // Each text is compared exactly, including its leading symbol, which differs between the
    // basic-data, purchasing and later groups.
    for (const auto& t : texts) EXPECT_EQ(control<QLabel>(t.first)->text(), t.second) << t.first.toStdString();
    // The cash/bank group is hidden in the form.
    EXPECT_TRUE(control<QWidget>("PC7")->isHidden());
    EXPECT_EQ(control<QLabel>("Image1")->toolTip(), "右击设置背景图片");
}

// Pages are visited out of order so a pass cannot rely on the previous page. Entering the plain
// icon reveals its highlight, and the click goes to the highlight, the widget that sits under the
// mouse after the swap. Exactly page n must then be visible, and only PCn framed.
TEST_F(MainWindowTest, CategoryClickShowsItsPageAndFramesItsIcon) {
    for (int n : {1, 3, 5, 2, 4}) {
        auto* hi = control<QLabel>(QStringLiteral("IMG%1").arg(n) + "2");
        enter(control<QLabel>(QStringLiteral("IMG%1").arg(n) + "1"));
        ASSERT_FALSE(hi->isHidden());
        click(hi);
        EXPECT_EQ(main_->currentPage(), n);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(control<QWidget>(QStringLiteral("PAN%1").arg(k))->isHidden(), k != n) << n << " " << k;
            EXPECT_EQ(control<QFrame>(QStringLiteral("PC%1").arg(k))->frameStyle() != QFrame::NoFrame, k == n);
        }
        // The free area of the category bar puts the icons back to rest.
        moveOver(main_->Panel1);
        EXPECT_TRUE(hi->isHidden());
    }
}

// Order matters: the recording factories are registered and availability refreshed so the pictures
// are enabled. An operator is set and page 1 selected before any hover.
TEST_F(MainWindowTest, PicturesSwapUnderTheMouseAndTheHighlightedOneRunsTheHandler) {
    Opened opened;
    registerRecording(opened, {"TFrproduct", "Tfrputlist", "Tfrin_mtotal"});
    main_->refreshAvailability();
    // The operator number is written straight into the state rather than going through the login
    // window.
    app::state().operatorNo = "652";
    main_->selectPage(1);

    auto* plain = control<QLabel>("IMG121");
    auto* hi = control<QLabel>("IMG122");
    enter(plain);
    EXPECT_TRUE(plain->isHidden());
    EXPECT_FALSE(hi->isHidden());
    // Moving over the free area of the icon panel puts the plain picture back.
    moveOver(control<QWidget>("PAN1Icons"));
    EXPECT_FALSE(plain->isHidden());
    EXPECT_TRUE(hi->isHidden());

    // Leaving the highlighted picture itself also restores it, without any move over the panel.
    enter(plain);
    leave(hi);
    EXPECT_TRUE(hi->isHidden());

    enter(plain);
    // Clicking the highlight runs the product opener. Its window is parentless, and the main
    // window stays disabled until that window is closed and the close has been processed.
    click(hi);
    EXPECT_EQ(opened.classes, QStringList{"TFrproduct"});
    EXPECT_FALSE(main_->isEnabled());
    QWidget* w = main_->findChild<QWidget*>("TFrproduct");
    EXPECT_EQ(w, nullptr);   // a top-level window of its own, not a child of the main window
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TFrproduct") top->close();
    QApplication::processEvents();
    EXPECT_TRUE(main_->isEnabled());

    // The payment pictures of purchasing and outsourcing open the payment list.
    enter(control<QLabel>("IMG221"));
    click(control<QLabel>("IMG222"));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Tfrputlist") top->close();
    enter(control<QLabel>("IMG351"));
    click(control<QLabel>("IMG352"));
    EXPECT_EQ(opened.classes, (QStringList{"TFrproduct", "Tfrputlist", "Tfrputlist"}));
}

// A rights row turning M21 off disables IMG121, the picture that runs M21. A disabled picture does
// not swap on enter.
TEST_F(MainWindowTest, DisabledPictureDoesNotSwapAndPicturesWithoutHandlerDoNothing) {
    Opened opened;
    registerRecording(opened, {"TFrproduct"});
    main_->refreshAvailability();
    app::FunctionRights r;
    r.applyOperatorRows({{"M21", false}});
    main_->applyRights(r);
    auto* plain = control<QLabel>("IMG121");
    EXPECT_FALSE(plain->isEnabled());
    enter(plain);
    EXPECT_FALSE(plain->isHidden());
    EXPECT_TRUE(control<QLabel>("IMG122")->isHidden());

    // The production-order picture highlights but has no command.
    enter(control<QLabel>("IMG411"));
    EXPECT_FALSE(control<QLabel>("IMG412")->isHidden());
    click(control<QLabel>("IMG412"));
    EXPECT_TRUE(opened.classes.isEmpty());
    EXPECT_TRUE(main_->isEnabled());
}

// STXT21 turns red on enter and back on a move over PAN22's free area. A click opens Tfrin_mtotal,
// the window M62 shows.
TEST_F(MainWindowTest, TextsTurnRedUnderTheMouseAndRunTheirSummary) {
    Opened opened;
    registerRecording(opened, {"Tfrin_mtotal", "Tfrputtotal"});
    main_->refreshAvailability();
    auto* t = dynamic_cast<QLabel*>(control<QLabel>("STXT21"));
    enter(t);
    EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(Qt::red));
    moveOver(control<QWidget>("PAN22"));
    EXPECT_NE(t->palette().color(QPalette::WindowText), QColor(Qt::red));
    click(t);
    EXPECT_EQ(opened.classes, QStringList{"Tfrin_mtotal"});
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Tfrin_mtotal") top->close();
    QApplication::processEvents();

    // A disabled text neither reddens nor runs.
    app::FunctionRights r;
    // STXT34 runs M6J (Tfrputtotal). Turning that right off disables the text, which then neither
    // reddens nor opens anything.
    r.applyOperatorRows({{"M6J", false}});
    main_->applyRights(r);
    auto* off = control<QLabel>("STXT34");
    EXPECT_FALSE(off->isEnabled());
    enter(off);
    EXPECT_NE(off->palette().color(QPalette::WindowText), QColor(Qt::red));
    click(off);
    EXPECT_EQ(opened.classes, QStringList{"Tfrin_mtotal"});
}

// Page 3 is chosen first so that unchecking can be checked to bring back that page rather than a
// default one. Image1 stays visible in both states.
TEST_F(MainWindowTest, CheckBoxHidesTheNavigationAndBringsBackTheSamePage) {
    main_->selectPage(3);
    main_->CheckBox1->click();
    EXPECT_TRUE(main_->Panel1->isHidden());
    EXPECT_TRUE(main_->Splitter1->isHidden());
    EXPECT_TRUE(main_->Panel8->isHidden());
    EXPECT_FALSE(main_->Image1->isHidden());
    main_->CheckBox1->click();
    EXPECT_FALSE(main_->Panel1->isHidden());
    EXPECT_FALSE(main_->Splitter1->isHidden());
    EXPECT_FALSE(main_->Panel8->isHidden());
    EXPECT_FALSE(control<QWidget>("PAN3")->isHidden());
}

// Each call records one open-file prompt. A .bmp is refused, and the stored name and designed
// background stay. A name with surrounding spaces and an upper-case .JPG is trimmed and taken. The
// loaded pixmap keeps the file's 40×30 size. A missing file or a cancelled prompt leaves the last
// name.
TEST_F(MainWindowTest, BackgroundFromTheMenuTakesOnlyJpegFiles) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(path("a.bmp"), "BMP"));
    ASSERT_TRUE(img.save(path("b.JPG"), "JPG"));
    ASSERT_TRUE(img.save(path("c.jpg"), "JPG"));

    prompts.answerText(path("a.bmp"));
    main_->N7Click();
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].kind, kit::ui::PromptRecord::Kind::OpenFile);
    EXPECT_EQ(prompts.records[0].caption, "选择背景图片");
    EXPECT_EQ(picfilename(con()), "");
    EXPECT_TRUE(main_->backgroundIsDesigned());

    prompts.answerText("  " + path("b.JPG") + " ");
    main_->N7Click();
    EXPECT_EQ(picfilename(con()), path("b.JPG"));
    EXPECT_FALSE(main_->backgroundIsDesigned());
    EXPECT_EQ(main_->Image1->pixmap().size(), QSize(40, 30));

    prompts.answerText(path("c.jpg"));
    main_->N7Click();
    EXPECT_EQ(picfilename(con()), path("c.jpg"));

    prompts.answerText(path("missing.jpg"));
    main_->N7Click();
    EXPECT_EQ(picfilename(con()), path("c.jpg"));

    prompts.answerText(std::nullopt);
    main_->N7Click();
    EXPECT_EQ(picfilename(con()), path("c.jpg"));
}

// The popup accepts a .bmp. A file with a .jpg name but no picture data throws kit::Error when
// called directly and keeps the old name.
TEST_F(MainWindowTest, BackgroundFromThePopupTakesAnyPictureAndKeepsTheOldNameOnAFailure) {
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    ASSERT_TRUE(img.save(path("a.bmp"), "BMP"));
    QFile bad(path("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is no picture");
    bad.close();

    auto* popupItem = main_->findChild<QAction*>("MenuItem1");
    ASSERT_NE(popupItem, nullptr);
    EXPECT_EQ(popupItem->text(), "设置背景图片");

    prompts.answerText(path("a.bmp"));
    main_->MenuItem1Click();
    EXPECT_EQ(picfilename(con()), path("a.bmp"));
    EXPECT_EQ(main_->Image1->pixmap().size(), QSize(20, 10));

    prompts.answerText(path("bad.jpg"));
    EXPECT_THROW(main_->MenuItem1Click(), kit::Error);
    EXPECT_EQ(picfilename(con()), path("a.bmp"));

    // Through the popup the error reaches the error handler and nothing else happens.
    fabtest::ErrorLog errors;
    prompts.answerText(path("bad.jpg"));
    // Through the action the exception is caught and reported once; the stored name still does not
    // change.
    popupItem->trigger();
    EXPECT_EQ(errors.messages().size(), 1);
    EXPECT_EQ(picfilename(con()), path("a.bmp"));

    prompts.answerText(std::nullopt);
    main_->MenuItem1Click();
    EXPECT_EQ(picfilename(con()), path("a.bmp"));
}

// The program starter is replaced so nothing really runs. PATH points at a folder holding
// executable xcalc and galculator scripts, and galculator is the one started, with no arguments.
// With PATH pointing at an empty location nothing starts and one message is shown. Both PATH and
// the starter are put back at the end.
TEST_F(MainWindowTest, CalculatorIsTheFirstOneOnThePath) {
    const QByteArray oldPath = qgetenv("PATH");
    QStringList started;
    app::desktop::setProgramStarter([&](const QString& p, const QStringList& args) {
        EXPECT_TRUE(args.isEmpty());
        started << p;
        return true;
    });
    QDir().mkpath(path("bin"));
    for (const char* name : {"xcalc", "galculator"}) {
        QFile f(path(QStringLiteral("bin/%1").arg(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // The owner execute bit is what makes the script count as a program on PATH.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", path("bin").toLocal8Bit());
    main_->runItem("M81");
    EXPECT_EQ(started, QStringList{path("bin/galculator")});
    EXPECT_TRUE(prompts.records.isEmpty());

    qputenv("PATH", path("nothing").toLocal8Bit());
    main_->runItem("M81");
    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_TRUE(prompts.records[0].text.startsWith("没有找到计算器程序")) << prompts.records[0].text.toStdString();
    qputenv("PATH", oldPath);
    app::desktop::setProgramStarter(nullptr);
}

// The help file is looked up as tvhelp.chm in the test folder. While it is absent, one message
// names its native path and no URL is opened. Once an empty file exists, it is opened as a
// local-file URL with no message.
TEST_F(MainWindowTest, HelpFileOpensThroughTheDesktopOrSaysItIsMissing) {
    QList<QUrl> opened;
    app::desktop::setUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    main_->runItem("M83");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{"找不到帮助文件: " + QDir::toNativeSeparators(path("tvhelp.chm"))});

    QFile help(path("tvhelp.chm"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    prompts.clear();
    main_->runItem("M83");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path("tvhelp.chm"))});
    EXPECT_TRUE(prompts.records.isEmpty());
    app::desktop::setUrlOpener(nullptr);
}

// One fresh box per link: clicking the mail label, then the web label, opens a URL and closes the
// box.
TEST_F(MainWindowTest, NoticeBoxLinksOpenThroughTheDesktopAndCloseIt) {
    QList<QUrl> opened;
    app::desktop::setUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    for (bool mail : {true, false}) {
        auto* box = new app::TAboutBox;
        // The guard turns null if the box frees itself on close. delete on the resulting null
        // pointer then does nothing.
        QPointer<app::TAboutBox> guard(box);
        EXPECT_EQ(box->windowTitle(), "版权声明");
        EXPECT_EQ(box->OKButton->text(), "OK");
        EXPECT_TRUE(box->OKButton->isDefault());
        box->show();
        click(mail ? box->MailLabel : box->WebLabel);
        QApplication::processEvents();
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
        delete guard.data();
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[0].path(), "service@tuvaro.example.com");
    EXPECT_EQ(opened[1], QUrl("http://www.tuvaro.example.com"));
    app::desktop::setUrlOpener(nullptr);
}

// A second window over the same folder finds the single-copy lock held. It reports one error
// prompt and builds no menu. It also leaves the running copy's pickerCaller (set to 7 here) alone.
TEST_F(MainWindowTest, SecondCopyIsRefusedBeforeAnyDatabaseWork) {
    app::state().pickerCaller = 7;
    app::Tfrmain second(dir());
    EXPECT_FALSE(second.created());
    ASSERT_EQ(prompts.records.size(), 1);
    EXPECT_EQ(prompts.records[0].caption, "Tuvaro软件");
    EXPECT_EQ(prompts.records[0].text, "该程序正在运行!");
    EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Error);
    EXPECT_EQ(app::state().pickerCaller, 7);   // the state of the running copy is untouched
    EXPECT_EQ(second.menuItem("M1"), nullptr);
}

// M18 closes the company dataset and the connection, then calls the shutdown handler once with the
// main window. onEndProgram is not reached on this path.
TEST_F(MainWindowTest, ClosingTheWindowClosesCompanyRowAndConnectionThenRunsTheShutDown) {
    int shutdowns = 0;
    bool connectionWasClosed = false;
    app::setShutdownHandler([&](QWidget* w) {
        ++shutdowns;
        // Evaluated inside the handler so it records the state at the moment shutdown runs, not
        // after.
        connectionWasClosed = !dm().ADOCon.isOpen() && !dm().ATcompany->isOpen();
        EXPECT_EQ(w, main_.get());
    });
    dm().ATcompany->open();
    main_->runItem("M18");
    EXPECT_EQ(shutdowns, 1);
    EXPECT_TRUE(connectionWasClosed);
    EXPECT_FALSE(ended_);
    app::setShutdownHandler(nullptr);
}

// The date text goes into the third status panel, a QLabel named StatusPanel3, word for word.
TEST_F(MainWindowTest, StatusBarShowsTheDateInItsThirdPanel) {
    main_->showStatusDate("当前日期:2026-06-15");
    auto* third = control<QLabel>("StatusPanel3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), "当前日期:2026-06-15");
    EXPECT_EQ(main_->statusBar()->objectName(), "StatusBar1");
}

// For an icon name no theme provides, themeIcon is null and iconOrBadge draws a 32×32 badge
// instead. navigationPicture keeps the standard size in both states, and its highlighted form
// differs.
TEST(Pictures, ThemeIconsOrDrawnBadges) {
    const QPixmap badge = app::pictures::iconOrBadge({"no-such-icon-anywhere"}, 32, "材");
    EXPECT_EQ(badge.size(), QSize(32, 32));
    EXPECT_TRUE(app::pictures::themeIcon({"no-such-icon-anywhere"}, 32).isNull());
    const QPixmap nav = app::pictures::navigationPicture({"no-such-icon-anywhere"}, "材料配件", false);
    const QPixmap hi = app::pictures::navigationPicture({"no-such-icon-anywhere"}, "材料配件", true);
    EXPECT_EQ(nav.size(), app::pictures::navigationPictureSize());
    EXPECT_EQ(hi.size(), nav.size());
    EXPECT_NE(nav.toImage(), hi.toImage());
}

} // namespace
