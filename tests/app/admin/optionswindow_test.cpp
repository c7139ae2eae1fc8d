/*
 * Drives the Tfrconfig options window page by page: the data page of number and date formats, the
 * country list on page 1, the currency list on page 2 and the switches on page 3. The list methods
 * listAdd, listSave, listDelete and listMove take 0 for the country list and 1 for the currency
 * list. Each test changes boxes, presses the page's button method and checks the config, country
 * or hbzl tables through direct queries, and that closing the window closes the dataset it opened.
 * The fixture resets the shared date display formats before each test because a saved data page
 * changes them.
 */
#include "app/DataModule.h"
#include "app/State.h"
#include "app/admin/OptionsWindow.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class OptionsWindowTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        kit::db::Formats::setDateSeparator(QLatin1Char('-'));
        kit::db::Formats::setShortDateFormat("yyyy-mm-dd");
    }
    QString cfg(const char* col) { return con().scalar(QString("select %1 from config").arg(col)).toString(); }
    kit::ui::ScriptedPrompter prompts;
};

TEST_F(OptionsWindowTest, DataPageShowsTheStoredRowAndOkStoresAndCloses) {
    // dataOkClick closes and deletes the window, so a QPointer is used to see it go null after the
    // flush.
    QPointer<app::admin::Tfrconfig> w = new app::admin::Tfrconfig(dm());
    w->show();
    // Delivered: money 0,.00, price 0.00, quantity 0, years of four digits.
    EXPECT_EQ(w->Edit4->text(), "2");
    // RadioGroup1 is the amount thousands choice and RadioGroup2 the price one; first is on and
    // second is off.
    EXPECT_TRUE(w->RadioGroup1.first->isChecked());
    EXPECT_EQ(w->Edit5->text(), "2");
    EXPECT_TRUE(w->RadioGroup2.second->isChecked());
    EXPECT_EQ(w->Edit6->text(), "0");
    EXPECT_EQ(w->Edit7->text(), "yyyy");
    EXPECT_EQ(w->Edit10->text(), "0000");
    // Price decimals 9 are capped at six, amount thousands are turned off, and the cleared Edit16
    // falls back to two decimals for qtypformat.
    w->Edit5->setText("9");
    w->RadioGroup1.select(false);
    w->Edit7->setText("YY");
    w->Edit16->clear();
    w->dataOkClick();
    EXPECT_EQ(cfg("amountformat"), "0.00");
    EXPECT_EQ(cfg("priceformat"), "0.000000");
    EXPECT_EQ(cfg("qtypformat"), "0.00");
    EXPECT_EQ(cfg("dateformat"), "YY-mm-dd");
    // The saved two-digit year format takes effect on the shared date display at once.
    EXPECT_EQ(kit::db::Formats::formatDate(QDate(2026, 1, 2)), "26-01-02");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

TEST_F(OptionsWindowTest, CurrencyPageAddFillsDefaultsAndSaves) {
    // operatorName is what an add fills into the operator box.
    app::state().operatorName = "管理员";
    auto* w = new app::admin::Tfrconfig(dm());
    w->show();
    // Opening the currency page loads its first row into the boxes and sets recordKey to it with
    // mode F.
    w->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(w->eallname->text(), "人民币");
    EXPECT_EQ(w->Ehbhl->text(), "1.00");
    EXPECT_EQ(app::state().recordEditMode, "F");
    EXPECT_EQ(app::state().recordKey, "0000000001");
    // Add clears the boxes, sets the rate to 0 and fills the current operator and today's date.
    w->listAdd(1);
    EXPECT_TRUE(w->eallname->text().isEmpty());
    EXPECT_EQ(w->Ehbhl->text(), "0");
    EXPECT_EQ(w->Eopname->text(), "管理员");
    EXPECT_EQ(w->MaskEdit1->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    w->eallname->setText("美元");
    w->Ename->setText("USD");
    w->Ehbhl->setText("7.1");
    w->listSave(1);
    // One currency already exists, so the new row gets key 0000000002.
    EXPECT_EQ(con().scalar("select hbhl || name || xgdate from hbzl where intno='0000000002'").toString(),
              "7.1USD" + QDate::currentDate().toString("yyyy-MM-dd"));
    // Two deletes remove both currencies.
    w->listDelete(1);
    w->listDelete(1);
    EXPECT_EQ(con().scalar("select count(*) from hbzl").toInt(), 0);
    EXPECT_EQ(w->eallname->text(), "人民币");
    w->close();
    EXPECT_FALSE(dm().AQhbzl->isOpen());
}

TEST_F(OptionsWindowTest, CountryPageAddSaveDeleteAndMove) {
    auto* w = new app::admin::Tfrconfig(dm());
    w->show();
    // The country table starts empty, so saving before an add is refused.
    w->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(w->Edit27->text().isEmpty());
    w->listSave(0);
    EXPECT_EQ(prompts.texts(), QStringList{"请先按添加!"});
    w->listAdd(0);
    w->Edit26->setText("01");
    w->Edit27->setText("中国");
    w->Edit28->setText("常用");
    w->listSave(0);
    // After a save, add clears the boxes for the next row.
    w->listAdd(0);
    EXPECT_TRUE(w->Edit26->text().isEmpty());
    w->Edit26->setText("02");
    w->Edit27->setText("日本");
    w->listSave(0);
    EXPECT_EQ(w->Edit27->text(), "日本");
    EXPECT_EQ(con().scalar("select group_concat(intno||name, ',') from country").toString(), "0000000001中国,0000000002日本");
    // Moving back one row loads the first country into the boxes.
    w->listMove(0, -1);
    EXPECT_EQ(w->Edit27->text(), "中国");
    EXPECT_EQ(w->Edit28->text(), "常用");
    // Deleting the current row shows the remaining row and moves recordKey to it; deleting that
    // one leaves the boxes empty.
    w->listDelete(0);
    EXPECT_EQ(w->Edit27->text(), "日本");
    EXPECT_EQ(app::state().recordKey, "0000000002");
    w->listDelete(0);
    EXPECT_TRUE(w->Edit27->text().isEmpty());
    EXPECT_EQ(con().scalar("select count(*) from country").toInt(), 0);
    w->close();
    EXPECT_FALSE(dm().AQcountry->isOpen());
}

TEST_F(OptionsWindowTest, OtherPageStoresTheSwitches) {
    auto* w = new app::admin::Tfrconfig(dm());
    w->show();
    w->PageControl1->setCurrentIndex(3);
    EXPECT_TRUE(w->RadioGroup3.first->isChecked());
    EXPECT_TRUE(w->RadioGroup4.first->isChecked());
    // RadioGroup4 holds the probj switch, so turning it off stores zwbj 1 and probj 0.
    w->RadioGroup4.select(false);
    w->otherOkClick();
    EXPECT_EQ(cfg("zwbj") + cfg("probj"), "10");
}

} // namespace
