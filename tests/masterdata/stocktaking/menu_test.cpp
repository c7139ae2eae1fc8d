// The menu items of "库存管理" and "期初建帐" through the main window: the real windows of each
// item in their modes, what an item works out before its window shows, and the gates of the
// administrator commands.
#include "../../app/mainwindow/mainwindow_fixture.h"
#include "../fixture.h"

#include "app/Settings.h"
#include "kit/ui/DbGrid.h"
#include "masterdata/opening/OpeningWindows.h"
#include "masterdata/stocktaking/StocktakingWindows.h"

#include <QToolButton>

using kit::ui::Button;
using namespace masterdata;

namespace {

class StockMenuTest : public fabtest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app::Settings::reload();
        fabtest::setOperatorPassword(con(), "652", "pw");
        con().exec("INSERT INTO opcrl (bh, xm, pw, rh) VALUES ('101', '张三', :p1, '')", {{"p1", fabtest::hashedPassword("op")}});
        opening::registerOpeningWindows();
        stocktaking::registerStocktakingWindows();
        main_->refreshAvailability();
        loginAs("652", "管理员");
        con().execRaw("INSERT INTO material (intno, id, name, quantity, weight, quantityp, price, quantity_r, weight_r, szbj) "
                      "VALUES ('0000000001', 'A1', '甲料', 500, 12.5, 40, 0.2, 480, 12.5, 1)");
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl_s, js, sl, dj_j, js_f, msl_f, sl_f, szbj) "
                      "VALUES ('0000000001', '1201', '小熊', 24, 10, 250, 3, 10, 5, 245, 1)");
        con().execRaw("INSERT INTO product (intno, sphh, spmc, sl, dj_j) VALUES ('0000000002', '1202', '兔子', 100, 2.5)");
    }
    QWidget* shown(const QString& cls) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == cls && w->isVisible()) return w;
        return nullptr;
    }
    void closeShown(const QString& cls) {
        if (QWidget* w = shown(cls)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    double num(const QString& sql) { return con().scalar(sql).toDouble(); }
};

TEST_F(StockMenuTest, StocktakingItemsOpenTheirModes) {
    struct Case {
        const char* item;
        const char* cls;
        int mode;
        const char* caption;
    };
    const Case cases[] = {
        {"M41", "TFrmaterialp", 22, "材料配件_盘点"},  {"M42", "TFrmaterialp", 23, "材料资料盘点损益表"},
        {"M44", "TFrmaterialp", 24, "库存资产表"},     {"M45", "TFrproductp", 5, "产品库存管理"},
        {"M46", "TFrproductp", 7, "产品库存管理"},     {"M48", "TFrproductp", 6, "库存资产表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(item(c.item)->isEnabled());
        main_->runItem(c.item);
        QWidget* w = shown(c.cls);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(app::state().pickerCaller, c.mode);
        EXPECT_FALSE(main_->isEnabled());
        if (auto* p = qobject_cast<stocktaking::TFrproductp*>(w)) {
            EXPECT_EQ(p->mode(), c.mode);
            EXPECT_EQ(p->tool("ToolButton2")->isVisibleTo(p), QString(c.item) == "M45");
        } else {
            EXPECT_EQ(static_cast<stocktaking::TFrmaterialp*>(w)->mode(), c.mode);
        }
        closeShown(c.cls);
        EXPECT_TRUE(main_->isEnabled());
        EXPECT_EQ(app::state().pickerCaller, 0);
    }
    // What the items worked out before their windows showed.
    EXPECT_DOUBLE_EQ(num("SELECT deduck FROM material WHERE id='A1'"), -20);
    EXPECT_DOUBLE_EQ(num("SELECT amount_s FROM material WHERE id='A1'"), 100);
    EXPECT_DOUBLE_EQ(num("SELECT deduck FROM product WHERE sphh='1201'"), -5);
    EXPECT_DOUBLE_EQ(num("SELECT amount_s FROM product WHERE sphh='1202'"), 250);
}

TEST_F(StockMenuTest, MaterialStockUpdateCommand) {
    loginAs("101", "张三");
    main_->runItem("M43");
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无此权限,请用652登录！"});
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material"), 500);
    loginAs("652", "管理员");
    prompts.clear();
    main_->runItem("M43");
    EXPECT_EQ(prompts.texts(), QStringList{"确实要更新库存量吗?"});
    EXPECT_DOUBLE_EQ(num("SELECT quantity FROM material"), 480);
    EXPECT_DOUBLE_EQ(num("SELECT weight FROM material"), 12);
    EXPECT_TRUE(main_->isEnabled());   // a command without a window
}

TEST_F(StockMenuTest, FinishedGoodsStockUpdateAsksThePasswordFirst) {
    // A wrong password stops before anything opens, for the administrator too.
    prompts.answerText(QString("nope"));
    main_->runItem("M47");
    EXPECT_EQ(prompts.texts(), QStringList{"输入操作员密码错误,请重新操作！"});
    EXPECT_EQ(shown("TFrproductp"), nullptr);
    EXPECT_TRUE(main_->isEnabled());
    // Another operator with his right password is refused next.
    loginAs("101", "张三");
    prompts.clear();
    prompts.answerText(QString("op"));
    main_->runItem("M47");
    EXPECT_EQ(prompts.texts(), QStringList{"该用户无此权限,请用652登录！"});
    EXPECT_EQ(shown("TFrproductp"), nullptr);
    // The administrator: the window on the ticked products, the question, the update.
    loginAs("652", "管理员");
    prompts.clear();
    prompts.answerText(QString("pw"));
    main_->runItem("M47");
    auto* w = qobject_cast<stocktaking::TFrproductp*>(shown("TFrproductp"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(prompts.texts(), QStringList{"确实要更新所选定产品库存量吗?"});
    EXPECT_EQ(fabtest::columnOf(*w->dataset(), "sphh"), QStringList{"1201"});
    EXPECT_DOUBLE_EQ(num("SELECT sl FROM product WHERE sphh='1201'"), 245);
    EXPECT_DOUBLE_EQ(num("SELECT msl FROM product WHERE sphh='1201'"), 5);
    EXPECT_FALSE(w->tool("ToolButton2")->isVisibleTo(w));
    closeShown("TFrproductp");
    EXPECT_TRUE(main_->isEnabled());
}

TEST_F(StockMenuTest, OpeningItemsOpenTheirListsForTheAdministrator) {
    struct Case {
        const char* item;
        const char* cls;
        const char* caption;
        const char* dataset;
    };
    const Case cases[] = {
        {"M50", "TFrbank_b", "现金银行帐_期初建帐", "AQbank"},
        {"M51", "TFrmaterial_b", "材料配件_期初建帐", "AQmaterial"},
        {"M52", "TFrproduct_b", "产品资料_期初建帐", "Aqproduct"},
        {"M53", "TFrprovider_b", "供应商_期初建帐", "AQprovider"},
        {"M54", "TFrcustomer_b", "客户_期初建帐", "Aqcustomer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        loginAs("101", "张三");
        prompts.clear();
        main_->runItem(c.item);
        EXPECT_EQ(prompts.texts(), QStringList{"该用户无权限！"});
        EXPECT_EQ(shown(c.cls), nullptr);
        loginAs("652", "管理员");
        app::state().pickerCaller = 3;
        main_->runItem(c.item);
        QWidget* w = shown(c.cls);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_TRUE(dm().dataset(c.dataset)->isOpen());
        EXPECT_EQ(app::state().pickerCaller, 3);   // the opening lists leave it
        closeShown(c.cls);
        EXPECT_TRUE(main_->isEnabled());
        EXPECT_FALSE(dm().dataset(c.dataset)->isOpen());
        // Closing the material list sets pickerCaller to 0.
        EXPECT_EQ(app::state().pickerCaller, QString(c.item) == "M51" ? 0 : 3);
    }
}

} // namespace
