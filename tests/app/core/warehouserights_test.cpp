// The warehouse right: the configs row of the operator and the trimmed warehouse name.
#include "app/DataModule.h"
#include "app/core/WarehouseRights.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace {

class WarehouseRightTest : public fabtest::AppTest {};

TEST_F(WarehouseRightTest, FirstRowOfOperatorAndTrimmedNameDecides) {
    con().execRaw("DELETE FROM configs");
    con().execRaw("INSERT INTO configs (bh, intno, name, szbj) VALUES "
                  "('301', '0000000001', ' 原料仓 ', 0), ('301', '0000000002', '成品仓', 1), "
                  "('301', '0000000003', '成品仓', 0), ('652', '0000000001', '原料仓', 0)");
    struct Case {
        const char* op;
        const char* warehouse;
        bool allowed;
    } const cases[] = {
        {"301", "原料仓", false},     // the stored name is trimmed
        {"301", "  原料仓", false},   // and so is the one asked for
        {"301", "成品仓", true},      // the first of two rows
        {"301", "五金仓", true},      // no row allows
        {"302", "原料仓", true},      // another operator's rows do not count
        {"652", "原料仓", false},     // the administrator is bound too
        {"301", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::warehouseAllowed(con(), c.op, c.warehouse), c.allowed) << c.op << " " << c.warehouse;
    EXPECT_EQ(app::warehouseRefusal(), "该操作员无权操作其它仓库资料！");
}

} // namespace
