// Function rights and the menu catalogue, without widgets.
#include "app/MenuCatalog.h"
#include "app/Rights.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using app::ConfigoRow;
using app::FunctionRights;

QStringList names(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l) r << QString::fromLatin1(s);
    return r;
}

// The items that a configo row may name, written out by range as the operator rights know them.
QStringList expectedRightsItems() {
    // Names are added range by range; the test sorts both lists before comparing, so only the set
    // of names matters here. Names outside these ranges, such as M10, M30 or M85, are absent, so a
    // catalogue item with such a name fails the comparison.
    QStringList r = names({"M1", "M11", "M12", "M13", "M14", "M15", "M16", "M17", "M18", "M2"});
    // Inclusive bounds: 20 through 29 add the ten names M20 to M29.
    for (int i = 20; i <= 29; ++i) r << QStringLiteral("M%1").arg(i);
    r << names({"M2A", "M2B", "M2C", "M3"});
    for (int i = 31; i <= 39; ++i) r << QStringLiteral("M%1").arg(i);
    // Letters 'A' through 'P' inclusive add sixteen names, M3A to M3P.
    for (char c = 'A'; c <= 'P'; ++c) r << QStringLiteral("M3") + QLatin1Char(c);
    r << QStringLiteral("M4");
    for (int i = 41; i <= 48; ++i) r << QStringLiteral("M%1").arg(i);
    r << QStringLiteral("M5");
    for (int i = 50; i <= 54; ++i) r << QStringLiteral("M%1").arg(i);
    r << QStringLiteral("M6");
    for (int i = 61; i <= 69; ++i) r << QStringLiteral("M%1").arg(i);
    // Letters 'A' through 'L' inclusive add twelve names, M6A to M6L.
    for (char c = 'A'; c <= 'L'; ++c) r << QStringLiteral("M6") + QLatin1Char(c);
    r << QStringLiteral("M7");
    for (int i = 71; i <= 76; ++i) r << QStringLiteral("M%1").arg(i);
    r << names({"M8", "M81", "M82", "M83", "M84", "M86", "M9"});
    for (int i = 91; i <= 99; ++i) r << QStringLiteral("M%1").arg(i);
    r << names({"M9A", "M9B", "M9C"});
    return r;
}

// Every catalogue name, separators included, must be unique. Only non-separator names starting
// with 'M' are collected, so a missing item and an extra one both fail the comparison, while
// N-named entries stay outside it.
TEST(MenuCatalog, HoldsEveryRightsItemOnceAndNothingElseNamedM) {
    QStringList catalogItems;
    QSet<QString> seen;
    for (const app::MenuItemDef& m : app::mainMenuItems()) {
        const QString n = QString::fromLatin1(m.name);
        EXPECT_FALSE(seen.contains(n)) << "duplicate name " << n.toStdString();
        seen.insert(n);
        if (!m.separator && n.startsWith(QLatin1Char('M'))) catalogItems << n;
    }
    QStringList expected = expectedRightsItems();
    catalogItems.sort();
    expected.sort();
    EXPECT_EQ(catalogItems, expected);
    // isRightsItem must accept each expected name and reject the N names: N7 is a plain item (it
    // has a caption in the probes below) and N20 is a named separator.
    for (const QString& n : expected) EXPECT_TRUE(FunctionRights::isRightsItem(n)) << n.toStdString();
    EXPECT_FALSE(FunctionRights::isRightsItem("N7"));
    EXPECT_FALSE(FunctionRights::isRightsItem("N20"));
}

TEST(MenuCatalog, MenusInBarOrderWithTheirDesignedCaptions) {
    QStringList menus;
    QStringList captions;
    for (const app::MenuItemDef& m : app::mainMenuItems())
        if (!*m.parent) {
            menus << m.name;
            captions << QString::fromUtf8(m.caption);
        }
    EXPECT_EQ(menus, names({"M1", "M2", "M3", "M9", "M4", "M5", "M6", "M7", "M8"}));
    // Captions are decoded as UTF-8 before comparing, because the catalogue holds them as byte
    // strings.
    EXPECT_EQ(captions, (QStringList{"&S 系统管理", "&J 基本资料", "&C 查录单据", "外加工处理", "&K 库存管理",
                                     "&Q 期初建帐", "&D 单据汇总", "&W 数据维护", "&H 帮  助"}));
}

// Each probe gives an item's expected caption, parent menu, shortcut and visibility in the
// catalogue definition; an empty shortcut string means the item has none.
TEST(MenuCatalog, ItemsKeepTheirOrderCaptionsShortcutsAndDesignedVisibility) {
    struct Probe {
        const char* name;
        const char* caption;
        const char* parent;
        const char* shortcut;
        bool visible;
    };
    const Probe probes[] = {
        {"M11", "系统初始化", "M1", "", true},    {"N7", "设置背景图片", "M1", "", false},
        {"M14", "修改系统日期", "M1", "", false}, {"M21", "产品资料", "M2", "F2", true},
        {"M23", "客户资料", "M2", "F3", true},    {"M31", "生产布产单", "M3", "", false},
        {"M3M", "银行转帐单", "M3", "", false},   {"M97", "外加工付款", "M9", "", true},
        {"M9C", "外加工库存表", "M9", "", false}, {"M64", "部门汇总表", "M6", "", false},
        {"M6A", "产品返工汇总", "M6", "", false}, {"M6K", "银行转帐汇总表", "M6", "", false},
        {"M73", "日结数据处理", "M7", "", false}, {"M74", "月结数据处理", "M7", "", true},
        {"M86", "版权声明", "M8", "", true},      {"M84", "数据处理", "M8", "", true},
    };
    for (const Probe& p : probes) {
        const app::MenuItemDef* found = nullptr;
        // A linear scan keeps the last match, which is the only match because the first test
        // rejects duplicate names.
        for (const app::MenuItemDef& m : app::mainMenuItems())
            if (QLatin1String(m.name) == QLatin1String(p.name)) found = &m;
        // ASSERT ends the test at the first missing name, so found is never dereferenced while
        // null.
        ASSERT_NE(found, nullptr) << p.name;
        EXPECT_EQ(QString::fromUtf8(found->caption), QString::fromUtf8(p.caption)) << p.name;
        EXPECT_STREQ(found->parent, p.parent) << p.name;
        EXPECT_STREQ(found->shortcut, p.shortcut) << p.name;
        EXPECT_EQ(found->visible, p.visible) << p.name;
    }
    // Named separators: N20, N10 and N5 hidden, N6 shown; each sits where the switches expect.
    auto after = [](const char* name) {
        // Returns the name of the entry that directly follows the given one. The result is an
        // empty QString if the name is absent or is the last entry, because the loop stops one
        // short of the end.
        const auto& items = app::mainMenuItems();
        for (size_t i = 0; i + 1 < items.size(); ++i)
            if (QLatin1String(items[i].name) == QLatin1String(name)) return QString::fromLatin1(items[i + 1].name);
        return QString();
    };
    // N20 precedes M39 and N10 precedes M94. Those two separators and those two items all sit in
    // the list hidden when probj is false.
    EXPECT_EQ(after("N20"), "M39");
    EXPECT_EQ(after("N10"), "M94");
    EXPECT_EQ(after("N5"), "M3K");
    EXPECT_EQ(after("N6"), "M6I");
    // A default-constructed FunctionRights is the designed state, and named separators answer
    // itemVisible the same way items do.
    FunctionRights designed;
    EXPECT_FALSE(designed.itemVisible("N20"));
    EXPECT_FALSE(designed.itemVisible("N10"));
    EXPECT_FALSE(designed.itemVisible("N5"));
    EXPECT_TRUE(designed.itemVisible("N6"));
}

// Every control named by allControls starts enabled except PC7, which only the right of M20 turns
// on.
TEST(FunctionRights, DesignedStateShowsDesignedItemsAndEnablesEveryControl) {
    FunctionRights r;
    EXPECT_TRUE(r.itemVisible("M3"));
    EXPECT_TRUE(r.itemVisible("M21"));
    EXPECT_FALSE(r.itemVisible("M31"));
    EXPECT_FALSE(r.itemVisible("M39"));
    for (const QString& c : FunctionRights::allControls())
        EXPECT_EQ(r.controlEnabled(c), c != QLatin1String("PC7")) << c.toStdString();
}

// Each case uses a fresh object, so no earlier row leaks into it. A single row's flag sets both
// the item's visibility and every bound control's enablement. boundControls must return exactly
// these names in this order; IMG221 and IMG351 are bound to both M3L and M97, in opposite orders.
TEST(FunctionRights, OperatorRowsShowOrHideItemsAndTheirBoundControls) {
    struct Case {
        const char* item;
        bool flag;
        QStringList controls;
    };
    const QList<Case> cases = {
        {"M21", false, {"ToolButton1", "IMG121"}}, {"M21", true, {"ToolButton1", "IMG121"}},
        {"M22", false, {"ToolButton9", "IMG111"}}, {"M33", false, {"ToolButton7", "IMG211"}},
        {"M3L", false, {"IMG221", "IMG351"}},     {"M6J", false, {"STXT34", "STXT22"}},
        {"M31", true, {"ToolButton2", "IMG411"}},  {"M97", false, {"IMG351", "IMG221"}},
        {"M9A", false, {"STXT33"}},
    };
    for (const Case& c : cases) {
        FunctionRights r;
        // Example: {"M21", false} hides M21 and disables ToolButton1 and IMG121.
        r.applyOperatorRows({{c.item, c.flag}});
        EXPECT_EQ(r.itemVisible(c.item), c.flag) << c.item;
        for (const QString& ctl : c.controls) EXPECT_EQ(r.controlEnabled(ctl), c.flag) << c.item << " " << ctl.toStdString();
        EXPECT_EQ(FunctionRights::boundControls(c.item), c.controls) << c.item;
    }
}

// The same object takes two calls: the second row overrides the first, so PC7 follows the latest
// M20 flag.
TEST(FunctionRights, CashBankGroupIsShownOnlyByTheRightOfM20) {
    FunctionRights r;
    EXPECT_FALSE(r.controlEnabled("PC7"));
    r.applyOperatorRows({{"M20", true}});
    EXPECT_TRUE(r.controlEnabled("PC7"));
    r.applyOperatorRows({{"M20", false}});
    EXPECT_FALSE(r.controlEnabled("PC7"));
    EXPECT_FALSE(r.itemVisible("M20"));
}

// Hiding a menu does not rewrite its items' own flags: M33 keeps its true, and so does M34 after
// the menu row.
TEST(FunctionRights, AHiddenMenuHidesTheWholeMenuWhateverItsItemsSay) {
    FunctionRights r;
    r.applyOperatorRows({{"M33", true}, {"M3", false}, {"M34", true}});
    EXPECT_FALSE(r.itemVisible("M3"));
    EXPECT_TRUE(r.itemVisible("M33"));   // the item itself, under a hidden menu
}

// Within one call the rows apply in order, and the last row for a name wins.
TEST(FunctionRights, LaterRowWinsUnknownNamesAreIgnoredAnEmptyFlagHides) {
    FunctionRights r;
    r.applyOperatorRows({{"M21", false}, {"M21", true}});
    EXPECT_TRUE(r.itemVisible("M21"));
    r.applyOperatorRows({{"M21", true}, {"M21", false}});
    EXPECT_FALSE(r.itemVisible("M21"));

    FunctionRights u;
    // N7 and N20 are not rights items, XYZ is unknown and IMG121 is a control name, so all four
    // rows are ignored: N7 and N20 stay at their designed hidden state and IMG121 stays enabled.
    u.applyOperatorRows({{"N7", true}, {"N20", true}, {"XYZ", false}, {"IMG121", false}});
    EXPECT_FALSE(u.itemVisible("N7"));
    EXPECT_FALSE(u.itemVisible("N20"));
    EXPECT_TRUE(u.controlEnabled("IMG121"));

    FunctionRights n;
    // A null QVariant flag counts as false: it hides M23 and disables its bound IMG131.
    n.applyOperatorRows({{"M23", QVariant()}});
    EXPECT_FALSE(n.itemVisible("M23"));
    EXPECT_FALSE(n.controlEnabled("IMG131"));

    FunctionRights trimmed;
    // The name is matched after trimming, so "M23 " still hides the designed-visible M23.
    trimmed.applyOperatorRows({{"M23 ", false}});
    EXPECT_FALSE(trimmed.itemVisible("M23"));
}

// The switch lists apply to both administrator and operator logins, and a false switch hides its
// whole list.
TEST(FunctionRights, SwitchesHideTheirListsForEveryone) {
    for (bool admin : {true, false}) {
        FunctionRights r;
        // probj false hides its list of assembly entries. zwbj stays true, so M20 and IMG221 keep
        // their designed state.
        r.applyLogin(admin, {}, /*zwbj*/ true, /*probj*/ false);
        for (const char* n : {"N20", "M39", "M3A", "M3B", "M3C", "N10", "M94", "M95", "M96", "M9C", "M6C"})
            EXPECT_FALSE(r.itemVisible(n)) << n;
        EXPECT_TRUE(r.itemVisible("M20"));
        EXPECT_TRUE(r.controlEnabled("IMG221"));

        // This second login starts again from the design. zwbj false now hides its list, disables
        // the controls bound to it and PC7's companions, while M3G and IMG521 are outside it.
        r.applyLogin(admin, {}, /*zwbj*/ false, /*probj*/ true);
        for (const char* n : {"M20", "N5", "M3K", "M3L", "M3M", "M44", "M97", "N6", "M6I", "M6J", "M6K", "M6L"})
            EXPECT_FALSE(r.itemVisible(n)) << n;
        for (const char* c : {"IMG221", "IMG351", "IMG561", "STXT55", "STXT22", "STXT34"})
            EXPECT_FALSE(r.controlEnabled(c)) << c;
        EXPECT_TRUE(r.itemVisible("M3G"));
        EXPECT_TRUE(r.controlEnabled("IMG521"));
    }
}

// An administrator login with both switches true must leave every item and every control exactly
// as designed.
TEST(FunctionRights, TrueSwitchesChangeNothingAndHiddenItemsStayHidden) {
    FunctionRights r;
    r.applyLogin(true, {}, true, true);
    FunctionRights designed;
    EXPECT_EQ(r.items(), designed.items());
    EXPECT_EQ(r.controls(), designed.controls());
    // The assembly entries are hidden in the form: a true probj does not show them.
    EXPECT_FALSE(r.itemVisible("M39"));
}

// The switch lists run after the operator's rows: rows that show M3L, M97, M3K and M39 are
// overridden, and the controls bound to the zwbj list stay disabled.
TEST(FunctionRights, SwitchListRunsAfterTheOperatorsRows) {
    FunctionRights r;
    r.applyLogin(false, {{"M3L", true}, {"M97", true}, {"M3K", true}, {"M39", true}}, false, false);
    EXPECT_FALSE(r.itemVisible("M3L"));
    EXPECT_FALSE(r.controlEnabled("IMG221"));
    EXPECT_FALSE(r.controlEnabled("IMG351"));
    EXPECT_FALSE(r.controlEnabled("IMG561"));
    EXPECT_FALSE(r.itemVisible("M39"));
}

// For an operator the rows hold: M21 false disables its bound ToolButton1, and M20 true enables
// PC7. Menu M2 is hidden even though the row for M31 is true.
TEST(FunctionRights, AdministratorIgnoresRowsAndALoginStartsFromTheDesign) {
    const QList<ConfigoRow> restricted = {{"M21", false}, {"M2", false}, {"M31", true}, {"M20", true}};
    FunctionRights r;
    r.applyLogin(false, restricted, true, true);
    EXPECT_FALSE(r.itemVisible("M21"));
    EXPECT_FALSE(r.itemVisible("M2"));
    EXPECT_TRUE(r.itemVisible("M31"));
    EXPECT_FALSE(r.controlEnabled("ToolButton1"));
    EXPECT_TRUE(r.controlEnabled("PC7"));

    // Shift change to the administrator: nothing of the previous operator stays.
    r.applyLogin(true, restricted, true, true);
    FunctionRights designed;
    EXPECT_EQ(r.items(), designed.items());
    EXPECT_EQ(r.controls(), designed.controls());

    // And back: the restricted operator's rows apply again.
    r.applyLogin(false, restricted, true, true);
    EXPECT_FALSE(r.itemVisible("M21"));
    EXPECT_TRUE(r.itemVisible("M31"));

    // An operator without rows sees the design, less the switch lists.
    r.applyLogin(false, {}, false, true);
    // With no rows, M21 keeps its designed visibility, while probj true and zwbj false still hide
    // M3L.
    EXPECT_TRUE(r.itemVisible("M21"));
    EXPECT_FALSE(r.itemVisible("M3L"));
}

// Every name in both switch lists must be a catalogue name. Exactly 40 catalogue names have bound
// controls; the count is taken over a set, so order plays no part.
TEST(FunctionRights, EveryBoundItemAndSwitchEntryIsInTheCatalog) {
    QSet<QString> catalog;
    for (const app::MenuItemDef& m : app::mainMenuItems()) catalog.insert(QString::fromLatin1(m.name));
    for (const QString& n : FunctionRights::probjHidden()) EXPECT_TRUE(catalog.contains(n)) << n.toStdString();
    for (const QString& n : FunctionRights::zwbjHidden()) EXPECT_TRUE(catalog.contains(n)) << n.toStdString();
    int bound = 0;
    for (const QString& item : catalog)
        if (!FunctionRights::boundControls(item).isEmpty()) ++bound;
    EXPECT_EQ(bound, 40);
}

} // namespace
