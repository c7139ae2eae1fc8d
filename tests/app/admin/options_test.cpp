/*
 * Tests app::Options and app::ReferenceList. Options turns the data-page boxes into the number,
 * date and edit-mask formats stored in the single config row, reads them back, and stores the
 * other-page switches. ReferenceList adds, modifies, moves through and deletes countries and
 * currencies. The static helpers numberFormat, dateFormat and dateEditMask are checked directly
 * with case tables. Adding and modifying go through the shared app::state(): recordEditMode "T"
 * makes the next save add a row, after which the mode becomes "F" and recordKey holds the new
 * intno, so further saves modify that row. Non-administrators are refused with a prompt and
 * nothing is written.
 */
#include "app/DataModule.h"
#include "app/Rights.h"
#include "app/State.h"
#include "app/admin/Options.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/ScriptedPrompter.h"
#include "admintest.h"
#include "storedrow.h"

using app::Options;

namespace {

class OptionsTest : public admintest::AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // The display formats are process-wide and a save changes them, so each test sets the '-'
        // separator and four-digit years again.
        kit::db::Formats::setDateSeparator(QLatin1Char('-'));
        kit::db::Formats::setShortDateFormat("yyyy-mm-dd");
        opts = std::make_unique<Options>(dm());
    }
    // Reads one column of config, which holds a single row (checked at the end of the save test).
    QString cfg(const char* col) { return con().scalar(QString("select %1 from config").arg(col)).toString(); }
    std::unique_ptr<Options> opts;
    kit::ui::ScriptedPrompter prompts;
};

TEST(OptionsFormats, NumberFormatsFromTheDecimalsBox) {
    struct Case {
        const char* box;
        const char* blank;
        bool thousands;
        const char* format;
    };
    // Each case is decimals box, fallback decimals used when the box is empty or blank, thousands
    // flag, and the expected format. A box of 2 with thousands gives 0,.00; 0 gives "0." with no
    // digits after the point; 9 is capped at six decimals; "" falls back to 2 and gives 0.00; " "
    // with fallback 0 and thousands gives "0,.".
    const Case cases[] = {
        {"2", "2", true, "0,.00"},   {"0", "0", false, "0."},      {"9", "2", false, "0.000000"},
        {"6", "2", false, "0.000000"}, {"5", "2", false, "0.00000"}, {"", "2", false, "0.00"},
        {" ", "0", true, "0,."},     {"3", "2", true, "0,.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Options::numberFormat(c.box, c.blank, c.thousands), c.format) << c.box;
    // "2." and "." are not whole numbers and throw ConvertError instead of falling back.
    EXPECT_THROW(Options::numberFormat("2.", "2", false), kit::ConvertError);
    EXPECT_THROW(Options::numberFormat(".", "2", false), kit::ConvertError);
}

TEST(OptionsFormats, DateFormatAndEditMask) {
    // The trimmed year box keeps yy or yyyy in either case; anything else ("y", "", "yyy") becomes
    // yyyy, and -mm-dd is appended.
    EXPECT_EQ(Options::dateFormat("yy"), "yy-mm-dd");
    EXPECT_EQ(Options::dateFormat(" YYYY "), "YYYY-mm-dd");
    EXPECT_EQ(Options::dateFormat("y"), "yyyy-mm-dd");
    EXPECT_EQ(Options::dateFormat(""), "yyyy-mm-dd");
    EXPECT_EQ(Options::dateFormat("yyy"), "yyyy-mm-dd");
    // A four- or two-digit year mask gives a mask with '/' between parts; any other length gives
    // an empty mask.
    EXPECT_EQ(Options::dateEditMask("0000"), "0000/00/00;1;");
    EXPECT_EQ(Options::dateEditMask("00"), "00/00/00;1;");
    EXPECT_EQ(Options::dateEditMask("000"), "");
}

TEST_F(OptionsTest, SaveWritesTheFormatsAndOpenListsShowThemAtOnce) {
    // One outdetail row lets the test see whether the already open dataset picks up the new
    // display formats.
    con().execRaw("INSERT INTO outdetail (intno, mainintno, sl, dj_n, amount) VALUES ('1', 'A', 5, 2.5, 12345.5)");
    kit::db::Dataset* lines = dm().AQoutdetail;
    lines->setSql("SELECT * from outdetail");
    lines->open();
    app::DataPage p;
    p.amountDecimals = "2";
    p.amountThousands = true;
    p.priceDecimals = "3";
    p.qtyDecimals = "1";
    // Empty weight and qtyp boxes fall back to two decimals, as the weightformat and qtypformat
    // checks show.
    p.weightDecimals = "";
    p.qtypDecimals = "";
    p.yearBox = "yy";
    p.maskYearBox = "00";
    ASSERT_TRUE(opts->saveDataPage(p));
    EXPECT_EQ(cfg("amountformat"), "0,.00");
    EXPECT_EQ(cfg("priceformat"), "0.000");
    EXPECT_EQ(cfg("qtyformat"), "0.0");
    EXPECT_EQ(cfg("weightformat"), "0.00");
    EXPECT_EQ(cfg("qtypformat"), "0.00");
    EXPECT_EQ(cfg("dateformat"), "yy-mm-dd");
    EXPECT_EQ(cfg("dateseparator"), "-");
    EXPECT_EQ(cfg("dateeditmask"), "00/00/00;1;");
    // The open dataset shows the new formats without reopening: 12345.5 under 0,.00 reads
    // 12,345.50, and 2.5 under 0.000 reads 2.500.
    EXPECT_EQ(lines->fieldByName("amount").displayText(), "12,345.50");
    EXPECT_EQ(lines->fieldByName("dj_n").displayText(), "2.500");
    // The shared short date format follows the saved one at once, so dates now show two-digit
    // years.
    EXPECT_EQ(kit::db::Formats::shortDateFormat(), "yy-mm-dd");
    EXPECT_EQ(kit::db::Formats::formatDate(QDate(2026, 3, 4)), "26-03-04");
    // The save leaves Atconfig closed and config still has exactly one row.
    EXPECT_FALSE(dm().Atconfig->isOpen());
    EXPECT_EQ(con().scalar("select count(*) from config").toInt(), 1);
}

TEST_F(OptionsTest, ReadBackShowsWhatWasStored) {
    // readDataPage reverses the stored formats: a ',' in 0,.00 means thousands on, the digits
    // after the point give the decimals, "0." gives 0, and yearBox comes from the year part of
    // dateformat.
    con().execRaw("UPDATE config SET amountformat='0,.00', priceformat='0.000', qtyformat='0.', weightformat='0.0', "
                  "qtypformat='0.00', dateformat='yy-mm-dd', dateseparator='-', dateeditmask='00/00/00;1;'");
    app::DataPage p = opts->readDataPage();
    EXPECT_TRUE(p.amountThousands);
    EXPECT_EQ(p.amountDecimals, "2");
    EXPECT_FALSE(p.priceThousands);
    EXPECT_EQ(p.priceDecimals, "3");
    EXPECT_EQ(p.qtyDecimals, "0");
    EXPECT_EQ(p.weightDecimals, "1");
    EXPECT_EQ(p.yearBox, "yy");
    EXPECT_EQ(p.maskYearBox, "00");
    // An upper-case YYYY reads back as lower-case yyyy.
    con().execRaw("UPDATE config SET dateformat='YYYY-mm-dd'");
    EXPECT_EQ(opts->readDataPage().yearBox, "yyyy");
    con().execRaw("UPDATE config SET dateseparator='.'");
    // With dateseparator changed to '.', yearBox reads back empty although dateformat still holds
    // the year.
    EXPECT_EQ(opts->readDataPage().yearBox, "");
}

TEST_F(OptionsTest, BadDecimalsStoreNothing) {
    app::DataPage p;
    p.amountDecimals = "3";
    p.qtyDecimals = "1.";
    QString before = cfg("amountformat");
    // The amount box is valid but the quantity box "1." throws; amountformat is unchanged, so
    // nothing is stored before every box has converted.
    EXPECT_THROW(opts->saveDataPage(p), kit::ConvertError);
    EXPECT_EQ(cfg("amountformat"), before);
}

TEST_F(OptionsTest, NonAdministratorIsRefused) {
    loginAs("101");
    EXPECT_FALSE(opts->saveDataPage(app::DataPage()));
    EXPECT_FALSE(opts->saveOtherPage(app::OtherPage()));
    app::ReferenceList countries(dm(), app::ReferenceList::Countries);
    // Mode T would make the country save an add; all three saves are refused with the same text
    // and neither config nor country changes.
    app::state().recordEditMode = "T";
    EXPECT_FALSE(countries.save({"1", "中国", "常用", "", "", ""}));
    EXPECT_EQ(prompts.texts(), QStringList(3, "该用户无权对系统进行设置！"));
    EXPECT_EQ(cfg("amountformat"), "0,.00");
    EXPECT_EQ(con().scalar("select count(*) from country").toInt(), 0);
}

TEST_F(OptionsTest, SwitchesHideTheirItemsAtTheNextLogin) {
    // The ime name is stored trimmed.
    ASSERT_TRUE(opts->saveOtherPage({" 拼音 ", false, false}));
    EXPECT_EQ(cfg("imename"), "拼音");
    app::OtherPage back = opts->readOtherPage();
    EXPECT_EQ(back.imeName, "拼音");
    EXPECT_FALSE(back.zwbj);
    EXPECT_FALSE(back.probj);
    bool zwbj = true, probj = true;
    // Both flags start true, so reading false proves readModuleSwitches overwrote them from
    // config.
    app::readModuleSwitches(dm(), zwbj, probj);
    EXPECT_FALSE(zwbj);
    EXPECT_FALSE(probj);
    app::FunctionRights off;
    // With both switches off, every item in probjHidden and zwbjHidden is hidden after login.
    off.applyLogin(true, {}, zwbj, probj);
    QStringList switched = app::FunctionRights::probjHidden() + app::FunctionRights::zwbjHidden();
    for (const QString& item : switched) EXPECT_FALSE(off.itemVisible(item)) << item.toStdString();
    ASSERT_TRUE(opts->saveOtherPage({"", true, true}));
    app::readModuleSwitches(dm(), zwbj, probj);
    EXPECT_TRUE(zwbj);
    EXPECT_TRUE(probj);
    app::FunctionRights on;
    on.applyLogin(true, {}, zwbj, probj);
    app::FunctionRights design;
    int shownAgain = 0;
    // With both switches on, each of those items has the same visibility as a fresh
    // FunctionRights, and shownAgain > 0 keeps the check from passing when every item was hidden
    // anyway.
    for (const QString& item : switched) {
        EXPECT_EQ(on.itemVisible(item), design.itemVisible(item)) << item.toStdString();
        shownAgain += on.itemVisible(item) ? 1 : 0;
    }
    EXPECT_GT(shownAgain, 0);
}

TEST_F(OptionsTest, CountryAddSaveTwiceThenModify) {
    app::ReferenceList countries(dm(), app::ReferenceList::Countries);
    // Showing an empty table returns no box texts.
    EXPECT_TRUE(countries.show().isEmpty());
    app::state().recordEditMode = "T";
    ASSERT_TRUE(countries.save({"01", "中国", "常用", "86", "China", "亚洲"}));
    EXPECT_EQ(app::state().recordKey, "0000000001");
    EXPECT_EQ(app::state().recordEditMode, "F");
    EXPECT_TRUE(fabtest::rowHolds(con(), "country", "intno='0000000001'", {},
                                  {{"bh", "01"}, {"name", "中国"}, {"cybj", "常用"}, {"hgbh", "86"}, {"nameen", "China"},
                                   {"zzbj", "亚洲"}}));
    // The second save modifies the row just added: every box changed.
    ASSERT_TRUE(countries.save({"11", "中华", "少用", "860", "PRC", "亚太"}));
    EXPECT_EQ(con().scalar("select count(*) from country").toInt(), 1);
    EXPECT_TRUE(fabtest::rowHolds(con(), "country", "intno='0000000001'", {},
                                  {{"bh", "11"}, {"name", "中华"}, {"cybj", "少用"}, {"hgbh", "860"}, {"nameen", "PRC"},
                                   {"zzbj", "亚太"}}));
    // After the saves AQcountry is left on the unfiltered query, trailing space included.
    EXPECT_EQ(dm().AQcountry->sql(), "SELECT * from country ");
    app::state().recordEditMode = "T";
    // Mode T again adds a second row under the next key, and the dataset's current record moves to
    // it (recNo 2).
    ASSERT_TRUE(countries.save({"02", "日本", "", "", "", ""}));
    EXPECT_EQ(app::state().recordKey, "0000000002");
    EXPECT_EQ(dm().AQcountry->recNo(), 2);
    // Moving back one row returns the first row's boxes and moves recordKey back to its intno.
    EXPECT_EQ(countries.move(-1), (QStringList{"11", "中华", "少用", "860", "PRC", "亚太"}));
    EXPECT_EQ(app::state().recordKey, "0000000001");
}

TEST_F(OptionsTest, DeletingTheLastCountryEmptiesAndModifyThenAsksForAdd) {
    app::ReferenceList countries(dm(), app::ReferenceList::Countries);
    countries.show();
    app::state().recordEditMode = "T";
    ASSERT_TRUE(countries.save({"01", "中国", "", "", "", ""}));
    // Removing the only row returns empty box texts.
    EXPECT_TRUE(countries.removeCurrent().isEmpty());
    EXPECT_EQ(con().scalar("select count(*) from country").toInt(), 0);
    // The mode is still F but recordKey names a deleted row, so the save is refused with a request
    // to press add first.
    EXPECT_FALSE(countries.save({"01", "中国", "", "", "", ""}));
    EXPECT_EQ(prompts.texts(), QStringList{"请先按添加!"});
    EXPECT_EQ(con().scalar("select count(*) from country").toInt(), 0);
}

TEST_F(OptionsTest, CurrencyKeysRateAndDate) {
    con().execRaw("DELETE FROM hbzl");
    app::ReferenceList cur(dm(), app::ReferenceList::Currencies);
    // On an empty hbzl the first key is 0000000001.
    EXPECT_EQ(cur.nextKey(), "0000000001");
    con().execRaw("INSERT INTO hbzl (intno, allname, name) VALUES ('0000000009', '美元', 'USD')");
    // nextKey is the largest intno plus one, padded to ten digits: 0000000009 gives 0000000010.
    EXPECT_EQ(cur.nextKey(), "0000000010");
    cur.show();
    app::state().recordEditMode = "T";
    ASSERT_TRUE(cur.save({"欧元", "EUR", "€", "7.8", "2026-12-01", "管理员"}));
    EXPECT_EQ(con().scalar("select hbhl || '|' || xgdate from hbzl where intno='0000000010'").toString(), "7.8|2026-12-01");
    // The rate is stored as 7.8 but shown through the rate format as 7.80, in the boxes as in the
    // grid.
    EXPECT_EQ(cur.currentTexts(), (QStringList{"欧元", "EUR", "€", "7.80", "2026-12-01", "管理员"}));
    // The grid shows the rate in its format after the save as before it.
    EXPECT_EQ(dm().AQhbzl->fieldByName("hbhl").displayText(), "7.80");
    // A rate of 7,x and an impossible month and day both throw ConvertError, and the stored rate
    // stays 7.8.
    EXPECT_THROW(cur.save({"欧元", "EUR", "€", "7,x", "2026-12-01", ""}), kit::ConvertError);
    EXPECT_THROW(cur.save({"欧元", "EUR", "€", "7", "2026-13-45", ""}), kit::ConvertError);
    EXPECT_EQ(con().scalar("select hbhl from hbzl where intno='0000000010'").toDouble(), 7.8);
}

} // namespace
