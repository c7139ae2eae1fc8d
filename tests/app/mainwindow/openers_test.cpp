// The openers of the main menu: gates, state fields, shared dataset, the window shown without
// blocking with the main window disabled until it closes, and failures while opening.
#include "mainwindow_fixture.h"

#include "app/Settings.h"

#include <QPointer>

namespace {

using fabtest::MainWindowTest;

// A stand-in for a window of another module: remembers the state it found when created.
class FakeWindow : public QWidget {
public:
    // Copies the shared state at construction, so the test sees what the opener wrote before
    // creating the window. It also records whether the main window was already disabled. frmain()
    // is checked for null before use.
    explicit FakeWindow(const QString& cls) {
        setObjectName(cls);
        const app::MainState& s = app::state();
        pickerCaller = s.pickerCaller;
        newDocFlag = s.newDocFlag;
        assemblyMode = s.assemblyMode;
        mainEnabled = app::frmain() && app::frmain()->isEnabled();
    }
    int pickerCaller;
    QString newDocFlag;
    QString assemblyMode;
    bool mainEnabled;
};

// −1 is never written by any opener in the table. Rows with it expect the marked value 99 to
// survive.
constexpr int kLeft = -1;   // the opener leaves pickerCaller as it was

// One row per ungated menu item. It gives the class that must be created, the dataset that must be
// the only one open afterwards (ATcompany aside), its SQL text, and the three state fields the
// window must find.
struct Expect {
    const char* item;
    const char* window;
    const char* dataset;   // "" none
    const char* sql;       // "" the dataset's own text
    int picker;            // kLeft: unchanged
    const char* newDoc;    // "" unchanged
    const char* assembly;  // "" unchanged
};

// Every opener without a gate, as the openers' tables have them.
const Expect kOpeners[] = {
    {"M15", "Tfropcrl", "", "", kLeft, "", ""},
    {"M17", "TFrmark", "", "", 0, "", ""},
    {"M20", "TFrbank", "AQbank", "", 0, "", ""},
    {"M21", "TFrproduct", "Aqproduct", "", 0, "", ""},
    {"M22", "TFrmaterial", "AQmaterial", "", 0, "", ""},
    {"M23", "TFrcustomer", "Aqcustomer", "", 0, "", ""},
    {"M24", "TFrprovider", "AQprovider", "", 0, "", ""},
    {"M25", "TFrbranch", "AQbranch", "", 0, "", ""},
    {"M26", "TFremployee", "AQemployee", "", 0, "", ""},
    {"M27", "TFrstore", "AQstore", "", 0, "", ""},
    {"M28", "TFrunits", "ATunits", "", kLeft, "", ""},
    {"M29", "TFrptype", "ATptype", "", kLeft, "", ""},
    {"M2A", "TFrpackage", "ATpackage", "", kLeft, "", ""},
    {"M2B", "TFrspec", "ATspec", "", kLeft, "", ""},
    {"M2C", "TFrcolor", "ATcolor", "", kLeft, "", ""},
    {"M41", "TFrmaterialp", "", "", 22, "", ""},
    {"M42", "TFrmaterialp", "", "", 23, "", ""},
    {"M44", "TFrmaterialp", "", "", 24, "", ""},
    {"M45", "TFrproductp", "", "", 5, "", ""},
    {"M46", "TFrproductp", "", "", 7, "", ""},
    {"M47", "TFrproductp", "", "", 5, "", ""},
    {"M48", "TFrproductp", "", "", 6, "", ""},
    {"M71", "Tfrpack", "", "", kLeft, "", ""},
    {"M82", "TFrcompany", "", "", kLeft, "", ""},
    {"M31", "Tfrplanlist", "AQplanlist", "SELECT * from planlist", kLeft, "F", ""},
    {"M32", "Tfrdh_mlist", "AQoutlist", "SELECT * from dh_mlist", kLeft, "F", ""},
    {"M33", "Tfrin_mlist", "AQoutlist", "SELECT * from in_mlist", kLeft, "F", ""},
    {"M34", "Tfrin_mbacklist", "AQoutlist", "SELECT * from in_mbacklist", kLeft, "F", ""},
    {"M3N", "Tfrboxlist", "AQplanlist", "SELECT * from boxlist", kLeft, "F", ""},
    {"M3O", "Tfrboxinlist", "AQplanlist", "SELECT * from boxinlist", kLeft, "F", ""},
    {"M35", "Tfrout_mlist", "AQoutlist", "SELECT * from out_mlist", kLeft, "F", "F"},
    {"M39", "Tfrout_mlist", "AQoutlist", "SELECT * from out_mlist", kLeft, "F", "T"},
    {"M36", "Tfrout_mbacklist", "AQoutlist", "SELECT * from out_mbacklist", kLeft, "F", "F"},
    {"M3A", "Tfrout_mbacklist", "AQoutlist", "SELECT * from out_mbacklist", kLeft, "F", "T"},
    {"M37", "Tfrin_blist", "AQoutlist", "SELECT * from in_blist", kLeft, "F", "F"},
    {"M3B", "Tfrin_blist", "AQoutlist", "SELECT * from in_blist", kLeft, "F", "T"},
    {"M38", "Tfrbh_blist", "AQoutlist", "SELECT * from bh_blist", kLeft, "F", "F"},
    {"M3C", "Tfrbh_blist", "AQoutlist", "SELECT * from bh_blist", kLeft, "F", "T"},
    {"M3D", "Tfrinlist", "AQoutlist", "SELECT * from inlist", kLeft, "F", ""},
    {"M3E", "Tfrinbacklist", "AQoutlist", "SELECT * from inbacklist", kLeft, "F", ""},
    {"M3F", "Tfrbhlist", "AQoutlist", "SELECT * from bhlist", kLeft, "F", ""},
    {"M3G", "Tfroutlist", "AQoutlist", "SELECT * from outlist", kLeft, "F", ""},
    {"M3H", "Tfroutbacklist", "AQoutlist", "SELECT * from outbacklist", kLeft, "F", ""},
    {"M3I", "Tfrout_slist", "AQoutlist", "SELECT * from out_slist", kLeft, "F", ""},
    {"M3J", "Tfrout_blist", "AQoutlist", "SELECT * from out_blist", kLeft, "F", ""},
    {"M91", "Tfrout_wlist", "AQoutlist", "SELECT * from out_wlist", kLeft, "F", "F"},
    {"M94", "Tfrout_wlist", "AQoutlist", "SELECT * from out_wlist", kLeft, "F", "T"},
    {"M92", "Tfrin_wlist", "AQoutlist", "SELECT * from in_wlist", kLeft, "F", "F"},
    {"M95", "Tfrin_wlist", "AQoutlist", "SELECT * from in_wlist", kLeft, "F", "T"},
    {"M93", "Tfrbh_wlist", "AQoutlist", "SELECT * from bh_wlist", kLeft, "F", "F"},
    {"M96", "Tfrbh_wlist", "AQoutlist", "SELECT * from bh_wlist", kLeft, "F", "T"},
    {"M3K", "Tfrgetlist", "AQoutlist", "SELECT * from getlist", kLeft, "F", ""},
    {"M3L", "Tfrputlist", "AQoutlist", "SELECT * from putlist", kLeft, "F", ""},
    {"M97", "Tfrputlist", "AQoutlist", "SELECT * from putlist", kLeft, "F", ""},
    {"M3M", "Tfrtranlist", "AQoutlist", "SELECT * from tranlist", kLeft, "F", ""},
    {"M61", "Tfrprovtotal", "", "", kLeft, "", ""},
    {"M62", "Tfrin_mtotal", "", "", kLeft, "", ""},
    {"M63", "Tfrin_mbacktotal", "", "", kLeft, "", ""},
    {"M3P", "Tfrpboxtotal", "", "", kLeft, "", ""},
    {"M64", "Tfrbrantotal", "", "", kLeft, "", ""},
    {"M65", "Tfrout_mtotal", "", "", kLeft, "", ""},
    {"M66", "Tfrout_mbacktotal", "", "", kLeft, "", ""},
    {"M67", "Tfrin_btotal", "", "", kLeft, "", ""},
    {"M68", "Tfrbh_btotal", "", "", kLeft, "", ""},
    {"M69", "Tfrintotal", "", "", kLeft, "", ""},
    {"M6A", "Tfrinbacktotal", "", "", kLeft, "", ""},
    {"M6B", "Tfrbhtotal", "", "", kLeft, "", ""},
    {"M6C", "Tfrcustotalb", "", "", kLeft, "", ""},
    {"M6D", "Tfrcusttotal", "", "", kLeft, "", ""},
    {"M6E", "Tfrouttotal", "", "", kLeft, "", ""},
    {"M6F", "Tfroutbacktotal", "", "", kLeft, "", ""},
    {"M6G", "Tfrout_stotal", "", "", kLeft, "", ""},
    {"M6H", "Tfrout_btotal", "", "", kLeft, "", ""},
    {"M98", "Tfrout_wtotal", "", "", kLeft, "", ""},
    {"M99", "Tfrin_wtotal", "", "", kLeft, "", ""},
    {"M9A", "Tfrbh_wtotal", "", "", kLeft, "", ""},
    {"M9B", "Tfrwrovtotal", "", "", kLeft, "", ""},
    {"M9C", "Tfrcustotalw", "", "", kLeft, "", ""},
    {"M6I", "Tfrgettotal", "", "", kLeft, "", ""},
    {"M6J", "Tfrputtotal", "", "", kLeft, "", ""},
    {"M6K", "Tfrtrantotal", "", "", kLeft, "", ""},
    {"M6L", "Tfrbanktotal", "", "", kLeft, "", ""},
};

// SetUp reloads the settings and registers a recording factory for each window class named in the
// opener table. It refreshes availability so those items are enabled, then logs in as 652, the
// default administrator number, so the administrator gates pass unless a test logs in as someone
// else.
class OpenersTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app::Settings::reload();
        // Several items share a class (e.g. M45–M48 show TFrproductp). hasWindow makes each class
        // get one factory, and skips classes already registered.
        for (const app::OpenerDef& d : app::OpenerRegistry::table())
            if (!d.window.isEmpty() && !app::OpenerRegistry::hasWindow(d.window)) {
                const QString cls = d.window;
                // made holds QPointers, so entries turn null once a window deletes itself on
                // close.
                app::OpenerRegistry::addWindow(cls, [this, cls](QWidget*) {
                    auto* w = new FakeWindow(cls);
                    made << w;
                    return w;
                });
            }
        main_->refreshAvailability();
        loginAs("652", "管理员");
    }
    // Windows are closed before the base class frees the main window. The settings are reloaded so
    // a changed administrator number does not leak into later tests.
    void TearDown() override {
        closeAll();
        app::Settings::reload();
        MainWindowTest::TearDown();
    }
    // Only visible windows are closed. processEvents lets the closes finish, which frees the
    // windows and re-enables the main window.
    void closeAll() {
        for (QPointer<FakeWindow>& w : made)
            if (w && w->isVisible()) w->close();
        QApplication::processEvents();
    }
    // State that no opener writes, to tell "left" from "written".
    void markState() {
        // Values no opener writes, so any field the window finds still equal to them was left
        // alone.
        app::state().pickerCaller = 99;
        app::state().newDocFlag = "X";
        app::state().assemblyMode = "X";
    }
    void expectUnchanged() {
        EXPECT_EQ(app::state().pickerCaller, 99);
        EXPECT_EQ(app::state().newDocFlag, "X");
        EXPECT_EQ(app::state().assemblyMode, "X");
    }
    QList<QPointer<FakeWindow>> made;
};

// Each row starts from marked state, all datasets closed and an empty list of made windows.
// Exactly one non-modal top-level window must appear, with the main window disabled before it was
// built. Closing it must free it and re-enable the main window.
TEST_F(OpenersTest, EveryMenuOpenerWritesItsStatePreparesItsDatasetAndDisablesTheMainWindow) {
    for (const Expect& e : kOpeners) {
        SCOPED_TRACE(e.item);
        markState();
        // With every dataset closed first, the count below sees only what this opener opened.
        for (kit::db::Dataset* ds : dm().datasets()) ds->close();
        made.clear();
        main_->runItem(e.item);
        ASSERT_EQ(made.size(), 1);
        FakeWindow* w = made.first();
        EXPECT_EQ(w->objectName(), e.window);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isWindow());
        EXPECT_FALSE(w->isModal());
        EXPECT_FALSE(main_->isEnabled());
        EXPECT_FALSE(w->mainEnabled);   // disabled before the window was created
        EXPECT_EQ(w->pickerCaller, e.picker == kLeft ? 99 : e.picker);
        EXPECT_EQ(w->newDocFlag, *e.newDoc ? QString(e.newDoc) : QString("X"));
        EXPECT_EQ(w->assemblyMode, *e.assembly ? QString(e.assembly) : QString("X"));
        if (*e.dataset) {
            kit::db::Dataset* ds = dm().dataset(e.dataset);
            ASSERT_NE(ds, nullptr);
            EXPECT_TRUE(ds->isOpen());
            if (*e.sql) { EXPECT_EQ(ds->sql(), QString(e.sql)); }
        }
        int openDatasets = 0;
        for (kit::db::Dataset* ds : dm().datasets())
            if (ds->isOpen() && ds != dm().ATcompany) ++openDatasets;
        EXPECT_EQ(openDatasets, *e.dataset ? 1 : 0);

        w->close();
        QApplication::processEvents();
        EXPECT_TRUE(main_->isEnabled());
        EXPECT_TRUE(made.first().isNull());   // the window freed itself
    }
}

// Window-opening entries are the ungated rows plus the gated items M12, M13, M50–M54, M72 and M84.
// Entries without a window are commands. Both lists are sorted before comparing, so only
// membership counts.
TEST_F(OpenersTest, TheTableCoversEveryMenuItemThatOpensAWindow) {
    QStringList expected;
    for (const Expect& e : kOpeners) expected << e.item;
    expected << "M12" << "M13" << "M50" << "M51" << "M52" << "M53" << "M54" << "M72" << "M84";
    QStringList windows;
    QStringList commands;
    for (const app::OpenerDef& d : app::OpenerRegistry::table()) (d.window.isEmpty() ? commands : windows) << d.item;
    expected.sort();
    windows.sort();
    commands.sort();
    EXPECT_EQ(windows, expected);
    EXPECT_EQ(commands, (QStringList{"M11", "M43", "M73", "M74", "M75", "M76"}));
}

// Operator 101 is refused with the item's own warning: nothing opens, nothing in the state is
// written, and the main window stays enabled. The administrator then opens the same item, with its
// dataset, and no prompt.
TEST_F(OpenersTest, AdministratorOnlyOpenersRefuseOtherOperatorsWithTheirTexts) {
    struct Gate {
        const char* item;
        const char* window;
        const char* dataset;
        const char* refusal;
    };
    const Gate gates[] = {
        {"M12", "Tfrconfig", "", "该用户无权对系统进行设置！"},
        {"M50", "TFrbank_b", "AQbank", "该用户无权限！"},
        {"M51", "TFrmaterial_b", "AQmaterial", "该用户无权限！"},
        {"M52", "TFrproduct_b", "Aqproduct", "该用户无权限！"},
        {"M53", "TFrprovider_b", "AQprovider", "该用户无权限！"},
        {"M54", "TFrcustomer_b", "Aqcustomer", "该用户无权限！"},
        {"M72", "Tfrcopydir", "", "该用户无权使用此功能！"},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.item);
        // Each pass logs in as 101 again, because the previous pass ended logged in as the
        // administrator.
        loginAs("101", "张三");
        markState();
        prompts.clear();
        made.clear();
        main_->runItem(g.item);
        EXPECT_TRUE(made.isEmpty());
        EXPECT_TRUE(main_->isEnabled());
        ASSERT_EQ(prompts.records.size(), 1);
        EXPECT_EQ(prompts.records[0].text, QString::fromUtf8(g.refusal));
        EXPECT_EQ(prompts.records[0].icon, kit::ui::Icon::Warning);
        expectUnchanged();

        // The administrator passes.
        loginAs("652", "管理员");
        prompts.clear();
        main_->runItem(g.item);
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made.first()->objectName(), g.window);
        EXPECT_TRUE(prompts.records.isEmpty());
        if (*g.dataset) { EXPECT_TRUE(dm().dataset(g.dataset)->isOpen()); }
        closeAll();
        EXPECT_TRUE(main_->isEnabled());
    }
}

// M84 and M13 show the notice, then ask for the password, and check the password before the
// administrator. So 101 with the right password is still refused, and the two items refuse with
// different texts. Spaces around the password are accepted. A cancelled or empty answer counts as
// a wrong password.
TEST_F(OpenersTest, MaintenancePasswordComesFirstThenTheAdministrator) {
    struct Case {
        const char* item;
        const char* operatorNo;
        std::optional<QString> password;
        QStringList messages;   // after the notice
        bool opens;
    };
    const QString notice = "这是系统管理员对数据的处理维护，若没有管理员授权，请不要使用此功能！";
    const QList<Case> cases = {
        {"M84", "101", QString("qkvmtz415086"), {"该用户无权使用此功能！"}, false},
        {"M13", "101", QString("qkvmtz415086"), {"该用户无此权限,请用652登录系统！"}, false},
        {"M84", "652", QString("wrong"), {"输入密码错误,请重新操作！"}, false},
        {"M13", "652", std::nullopt, {"输入密码错误,请重新操作！"}, false},
        {"M13", "101", QString(""), {"输入密码错误,请重新操作！"}, false},
        {"M84", "652", QString(" qkvmtz415086 "), {}, true},
        {"M13", "652", QString("qkvmtz415086"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.operatorNo);
        loginAs(c.operatorNo, "x");
        markState();
        prompts.clear();
        made.clear();
        prompts.answerText(c.password);
        main_->runItem(c.item);
        // The notice and the password prompt are recorded even when the answer is cancelled.
        ASSERT_GE(prompts.records.size(), 2);
        EXPECT_EQ(prompts.records[0].text, notice);
        EXPECT_EQ(prompts.records[1].kind, kit::ui::PromptRecord::Kind::Password);
        EXPECT_EQ(prompts.records[1].caption, "提示信息");
        EXPECT_EQ(prompts.records[1].text, "请输入操作密码:          ");
        QStringList after;
        for (int i = 2; i < prompts.records.size(); ++i) after << prompts.records[i].text;
        EXPECT_EQ(after, c.messages);
        EXPECT_EQ(made.size(), c.opens ? 1 : 0);
        // The main window is disabled exactly when a window was opened.
        EXPECT_EQ(main_->isEnabled(), !c.opens);
        if (c.opens && QString(c.item) == "M13") {
            EXPECT_TRUE(dm().AQconfigm->isOpen());
            EXPECT_EQ(dm().AQconfigm->sql(), "SELECT * from configm order by intno");
        }
        if (!c.opens) expectUnchanged();
        closeAll();
    }
}

// The administrator number from the settings decides both who passes and the number named in M13's
// refusal. After it changes to 318, operator 652 is refused and 318 opens M12.
TEST_F(OpenersTest, RefusalNamesTheAdministratorNumberOfTheSettings) {
    app::Settings::setAdminNo("318");
    loginAs("652", "x");
    prompts.answerText(QString("qkvmtz415086"));
    main_->runItem("M13");
    EXPECT_EQ(prompts.texts().last(), "该用户无此权限,请用318登录系统！");
    EXPECT_TRUE(made.isEmpty());
    loginAs("318", "x");
    prompts.clear();
    main_->runItem("M12");
    EXPECT_EQ(made.size(), 1);
}

// With the operator cleared, M12 is refused even though the default administrator number is set.
TEST_F(OpenersTest, NoOperatorMeansNoAdministratorGatePasses) {
    app::state().clearOperator();
    main_->runItem("M12");
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无权对系统进行设置！"});
}

// M17 writes 0 over whatever pickerCaller held, while M28 leaves the 11 set before it.
TEST_F(OpenersTest, ListsOpenedFromTheMenuFindPickerCallerZeroWhateverAPickerLeft) {
    app::state().pickerCaller = 25;
    main_->runItem("M17");
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->pickerCaller, 0);
    closeAll();
    EXPECT_TRUE(main_->isEnabled());
    app::state().pickerCaller = 11;
    main_->runItem("M28");   // code lists leave it
    EXPECT_EQ(made.last()->pickerCaller, 11);
}

// M35 and M39 open the same list class over the same SQL; only assemblyMode differs, F then T.
TEST_F(OpenersTest, AssemblyEntryOpensTheSameListAfterThePlainOne) {
    main_->runItem("M35");
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->assemblyMode, "F");
    // While the list is open the main window is disabled: nothing else opens from it.
    EXPECT_FALSE(main_->isEnabled());
    closeAll();
    main_->runItem("M39");
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[1]->objectName(), "Tfrout_mlist");
    EXPECT_EQ(made[1]->assemblyMode, "T");
    EXPECT_EQ(dm().AQoutlist->sql(), "SELECT * from out_mlist");
}

// When the factory throws, runItem reports the message through the error handler and undoes the
// disabling. runOpener called directly lets the same DatabaseError through, again with the main
// window enabled.
TEST_F(OpenersTest, AFailureWhileCreatingTheWindowLeavesTheMainWindowEnabled) {
    fabtest::ErrorLog errors;
    app::OpenerRegistry::addWindow("TFrproduct", [](QWidget*) -> QWidget* { throw kit::DatabaseError("打不开"); });
    main_->runItem("M21");
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_EQ(errors.messages(), QStringList{"打不开"});
    EXPECT_THROW(app::runOpener("M21", main_.get()), kit::DatabaseError);
    EXPECT_TRUE(main_->isEnabled());
}

// With putlist renamed, the window is created but preparing AQoutlist fails. The window is freed
// once events are processed, the main window is re-enabled and one error is reported. Renaming the
// table back makes M3L open normally again.
TEST_F(OpenersTest, AFailureWhilePreparingTheDatasetFreesTheWindowAndEnablesTheMainWindow) {
    fabtest::ErrorLog errors;
    con().execRaw("ALTER TABLE putlist RENAME TO putlist_away");
    main_->runItem("M3L");
    ASSERT_EQ(made.size(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(made.first().isNull());
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_EQ(errors.messages().size(), 1);
    con().execRaw("ALTER TABLE putlist_away RENAME TO putlist");
    main_->runItem("M3L");
    EXPECT_FALSE(main_->isEnabled());
}

// The registered gate for M47 runs after the table's checks. While it answers false nothing opens
// and no state field is written. Once true, the window opens with pickerCaller 5.
TEST_F(OpenersTest, RegisteredGatesAndCommandsRunAfterTheTablesGates) {
    QStringList calls;
    bool allow = false;
    app::OpenerRegistry::addGate("M47", [&] {
        calls << "gate";
        return allow;
    });
    markState();
    main_->runItem("M47");
    EXPECT_TRUE(made.isEmpty());
    expectUnchanged();
    allow = true;
    main_->runItem("M47");
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->pickerCaller, 5);
    closeAll();

    // M75 has no command yet, so it is unavailable and running it neither opens anything nor calls
    // the gate again.
    EXPECT_FALSE(app::OpenerRegistry::available("M75"));
    main_->runItem("M75");   // nothing registered: nothing happens
    EXPECT_TRUE(calls.size() == 2);
    // The command receives the main window as its argument. Unlike window openers, it leaves the
    // main window enabled.
    app::OpenerRegistry::addCommand("M75", [&](QWidget* w) {
        calls << "command";
        EXPECT_EQ(w, main_.get());
    });
    main_->refreshAvailability();
    EXPECT_TRUE(item("M75")->isEnabled());
    item("M75")->trigger();
    EXPECT_EQ(calls, (QStringList{"gate", "gate", "command"}));
    EXPECT_TRUE(main_->isEnabled());
}

// Each tool button runs its item's opener. Buttons are enabled by hand because a disabled button
// ignores click(), which is invoked by name as a slot.
TEST_F(OpenersTest, ToolBarButtonsRunTheirItemsHandlers) {
    const QList<QPair<QString, QString>> buttons = {{"ToolButton9", "TFrmaterial"}, {"ToolButton1", "TFrproduct"},
                                                    {"ToolButton7", "Tfrin_mlist"}, {"ToolButton4", "Tfrout_mlist"},
                                                    {"ToolButton6", "Tfrinlist"},   {"ToolButton8", "Tfroutlist"}};
    for (const auto& b : buttons) {
        made.clear();
        control<QWidget>(b.first)->setEnabled(true);
        QMetaObject::invokeMethod(control<QObject>(b.first), "click");
        ASSERT_EQ(made.size(), 1) << b.first.toStdString();
        EXPECT_EQ(made.first()->objectName(), b.second);
        closeAll();
    }
}

} // namespace

namespace {

// An item's own factory is used before the class factory: M45 gets the plain class window without
// the property, while M47 gets its own. The opener still writes pickerCaller 5 before the M47
// window is made.
TEST_F(OpenersTest, AnItemsOwnWindowWinsOverItsClassFactory) {
    // M45 and M47 both show TFrproductp; M47 brings its own set-up.
    made.clear();
    app::OpenerRegistry::addItemWindow("M47", [this](QWidget*) {
        auto* w = new FakeWindow("TFrproductp");
        w->setProperty("item", "M47");
        made << w;
        return w;
    });
    main_->runItem("M45");
    ASSERT_EQ(made.size(), 1);
    EXPECT_FALSE(made[0]->property("item").isValid());
    closeAll();
    main_->runItem("M47");
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[1]->property("item").toString(), "M47");
    EXPECT_EQ(made[1]->pickerCaller, 5);
    closeAll();
    EXPECT_TRUE(main_->isEnabled());
}

} // namespace
