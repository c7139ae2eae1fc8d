// The frame's rules as plain functions: the material stock movement, the refresh of a
// document's lines and header, and what the rights policies allow.
#include "documents/engine/DocumentRights.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/StockMovement.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// Each case moves a material's stock by one line in direction d, -1 for a return and +1 for a
// receipt. The expectations show quantity changing by d times sl, weight by d times ss, and
// quantityp re-averaged as quantity over weight. When the new weight would be 0 or the line has no
// weight, quantityp stays and weight becomes quantity over quantityp: 150 / 10 = 15. When
// quantityp is 0, weight stays as it was.
TEST(StockMovement, WeightedPiecesPerJin) {
    struct Case {
        const char* what;
        MaterialStock before;
        int d;
        double ss, sl_s, sl;
        MaterialStock after;
    };
    // Receipt worked through: quantity 1000 + 2000 = 3000, weight 100 + 100 = 200, and quantityp
    // 3000 / 200 = 15.
    const Case cases[] = {
        // A return of 20 jin at 12 pieces per jin from 100 jin at 10: (1000 - 240) / 80 = 9.5.
        {"return re-averages", {1000, 100, 10}, -1, 20, 12, 240, {760, 760 / 9.5, 9.5}},
        {"receipt re-averages", {1000, 100, 10}, +1, 100, 20, 2000, {3000, 200, 15}},
        {"weight that comes to 0 keeps quantityp", {200, 20, 10}, -1, 20, 12, 50, {150, 15, 10}},
        {"quantityp 0 keeps the weight", {500, 7, 0}, +1, 0, 0, 100, {600, 7, 0}},
        {"no weight on the line keeps quantityp", {100, 10, 10}, +1, 0, 0, 50, {150, 15, 10}},
    };
    for (const Case& c : cases) {
        // The order of the arguments follows Case: stock before, direction, ss, sl_s, then sl. In
        // every case sl equals ss times sl_s except where one of them is 0.
        const MaterialStock a = moveMaterial(c.before, c.d, c.ss, c.sl_s, c.sl);
        EXPECT_DOUBLE_EQ(a.quantity, c.after.quantity) << c.what;
        EXPECT_DOUBLE_EQ(a.weight, c.after.weight) << c.what;
        EXPECT_DOUBLE_EQ(a.quantityp, c.after.quantityp) << c.what;
    }
}

// Money accounting and the partner's balance are read only when the family runs a balance. With
// Running::None the document keeps no balance, as OrdersKeepNoBalance expects. LastLine is the
// reason the header's storename follows the last line's djh rather than the warehouse box.
Family pricedFamily(Running running) {
    Family f;
    f.headerTable = "in_mlist";
    f.lineTable = "in_mdetail";
    f.lineRule = LineRule::WeightPriced;
    f.money.account = running != Running::None;
    f.money.running = running;
    f.partner.table = "provider";
    f.partner.readsBalance = running != Running::None;
    f.warehouse.rule = WarehouseRule::LastLine;
    return f;
}

// Builds a line with only the figures the refresh reads. djh is converted from UTF-8 because the
// warehouse names passed in are Chinese literals.
Line line(double sl, double ss, double sl_s, double dj_n, double deduck = 0, double pay = 0, const char* djh = "") {
    Line l;
    l.sl = sl;
    l.ss = ss;
    l.sl_s = sl_s;
    l.dj_n = dj_n;
    l.deduck = deduck;
    l.pay = pay;
    l.djh = QString::fromUtf8(djh);
    return l;
}

// Header boxes as an operator would fill them. In the running-balance test, account "101" reaches
// the lines' and header's bankid. The warehouse "五金仓" is overridden by the last line's djh under
// LastLine.
HeaderInput boxes() {
    HeaderInput in;
    in.partnerCode = "P1";
    in.partnerName = "供应商一";
    in.contact = "李四";
    in.date = QDate(2026, 3, 14);
    in.remark = "急";
    in.employee = "王五";
    in.warehouse = "五金仓";
    in.account = "101";
    return in;
}

// sl is recomputed as ss times sl_s only when both are non-zero; then the amount is ss times dj_n.
// For example, 12.5 * 40 = 500 pieces and 12.5 * 3 = 37.5. Otherwise the typed sl stays and the
// amount is sl times dj_n: 70 * 2 = 140.
TEST(Refresh, LineFormulaOfWeightPricing) {
    struct Case {
        Line in;
        double sl, amount;
    };
    const Case cases[] = {
        {line(0, 12.5, 40, 3), 500, 37.5},   // priced by weight
        {line(500, 0, 40, 3), 500, 1500},    // by the piece
        {line(70, 5, 0, 2), 70, 140},        // weight without pieces per jin keeps the typed quantity
        {line(0, 5, 40, 2), 200, 10},        // the purchase order's case
    };
    for (const Case& c : cases) {
        // No partner and an empty Header, so only the line formula is under test here.
        const Computed r = computeRefresh(pricedFamily(Running::Up), Header{}, {c.in}, std::nullopt, boxes());
        EXPECT_DOUBLE_EQ(r.lines[0].sl, c.sl);
        EXPECT_DOUBLE_EQ(r.lines[0].amount, c.amount);
    }
}

TEST(Refresh, RunningBalanceAndHeader) {
    Partner p;
    p.id = "P1";
    p.tel = "123";
    p.balance = 1000;
    // A return lowers the running balance by amount, deduction and payment.
    Computed r = computeRefresh(pricedFamily(Running::Down), Header{}, {line(10, 0, 0, 30, 10, 50, "原料仓")}, p, boxes());
    // 10 pieces at 30 give 300. The running balance then goes 1000 - 300 - 10 - 50 = 640.
    EXPECT_DOUBLE_EQ(r.lines[0].amount, 300);
    EXPECT_DOUBLE_EQ(r.lines[0].rest, 640);
    EXPECT_EQ(r.lines[0].bankid, "101");
    const Header& h = r.header;
    // The header balance is the partner's stored balance before this document, not the result.
    EXPECT_DOUBLE_EQ(h.balance, 1000);
    EXPECT_DOUBLE_EQ(h.amount, 300);
    EXPECT_DOUBLE_EQ(h.deduck, 10);
    EXPECT_DOUBLE_EQ(h.pay, 50);
    EXPECT_DOUBLE_EQ(h.rest, 640);
    // hjsl totals the lines' sl.
    EXPECT_DOUBLE_EQ(h.hjsl, 10);
    EXPECT_EQ(h.customerintno, "P1");
    EXPECT_EQ(h.customerid, "P1");
    EXPECT_EQ(h.customername, "供应商一");
    EXPECT_EQ(h.tel, "123");
    EXPECT_EQ(h.storename, "原料仓");   // the last line's warehouse, not the combo's
    EXPECT_EQ(h.bankid, "101");

    // A receipt raises it line by line.
    r = computeRefresh(pricedFamily(Running::Up), Header{}, {line(10, 0, 0, 30, 10, 50), line(2, 0, 0, 5, 0, 0, "五金仓")}, p,
                       boxes());
    // Under Running::Up the amount is added while deduction and payment are still taken off: 1000
    // + 300 - 10 - 50 = 1240. The next line adds 2 * 5 = 10, giving 1250, which becomes the
    // header's rest.
    EXPECT_DOUBLE_EQ(r.lines[0].rest, 1240);
    EXPECT_DOUBLE_EQ(r.lines[1].rest, 1250);
    EXPECT_DOUBLE_EQ(r.header.rest, 1250);
    EXPECT_EQ(r.header.storename, "五金仓");
}

TEST(Refresh, UnknownPartnerStartsFromTheStoredFirstLine) {
    Line first = line(1, 0, 0, 100);
    first.rest = 400;
    Header h;
    h.balance = 77;
    // With no partner found, the first line's stored rest of 400 is the starting point and its
    // amount of 100 is added, giving 500. The header's balance of 77 is left as stored.
    const Computed r = computeRefresh(pricedFamily(Running::Up), h, {first}, std::nullopt, boxes());
    EXPECT_DOUBLE_EQ(r.lines[0].rest, 500);
    EXPECT_DOUBLE_EQ(r.header.balance, 77);
    EXPECT_DOUBLE_EQ(r.header.rest, 500);
}

TEST(Refresh, OrdersKeepNoBalance) {
    Header h;
    h.rest = 9;
    h.deduck = 9;
    // The line prices by weight: 5 * 2 = 10. Without a running balance, the header's deduck and
    // rest are zeroed even though the line carries deduck 3 and pay 4. No account is copied to
    // bankid.
    const Computed r = computeRefresh(pricedFamily(Running::None), h, {line(0, 5, 40, 2, 3, 4)}, std::nullopt, boxes());
    EXPECT_DOUBLE_EQ(r.header.amount, 10);
    EXPECT_DOUBLE_EQ(r.header.deduck, 0);
    EXPECT_DOUBLE_EQ(r.header.rest, 0);
    EXPECT_DOUBLE_EQ(r.lines[0].rest, 0);
    EXPECT_EQ(r.lines[0].bankid, "");
}

TEST(Refresh, DocumentWithoutLinesIsLeftAlone) {
    Header h;
    h.customername = "旧";
    // With no lines, recomputed stays false and the header comes back unchanged, old customer name
    // included.
    const Computed r = computeRefresh(pricedFamily(Running::Up), h, {}, std::nullopt, boxes());
    EXPECT_FALSE(r.recomputed);
    EXPECT_EQ(r.header.customername, "旧");
}

TEST(Rights, EntryAccessByPolicy) {
    struct Case {
        const char* what;
        RightsPolicy policy;
        bool roleRule;
        RightsInput in;
        EntryAccess expect;
    };
    // The arguments are, in order: administrator, role A, permit7, permit8, accounting on. They
    // are aggregate-initialised, so this order must match RightsInput's fields.
    auto in = [](bool admin, bool roleA, bool p7, bool p8, bool zwbj) { return RightsInput{admin, roleA, p7, p8, zwbj}; };
    //                                      change qtyEd  mCols  mBoxes mCapt  acct   postV  post   print
    const EntryAccess all{true, true, true, true, true, true, true, true, true};
    const EntryAccess noMoney{true, true, false, false, false, false, true, true, true};
    // Even with no rights, postVisible stays true: the post button shows but cannot be used.
    const EntryAccess none{false, false, false, false, false, false, true, false, false};
    const Case cases[] = {
        {"receipt, accounting on: rights do not bind", RightsPolicy::WhenAccountingOff, false, in(false, false, false, false, true), all},
        {"receipt, accounting off, no rights", RightsPolicy::WhenAccountingOff, false, in(false, false, false, false, false), none},
        {"receipt, accounting off, administrator", RightsPolicy::WhenAccountingOff, false, in(true, false, false, false, false), noMoney},
        {"order without rights", RightsPolicy::Always, false, in(false, false, false, false, true), none},
        {"order, administrator", RightsPolicy::Always, false, in(true, false, false, false, true), all},
        {"return, role A", RightsPolicy::Always, true, in(true, true, true, true, true),
         {true, false, true, true, true, true, true, true, true}},
        {"return, administrator without role A", RightsPolicy::Always, true, in(true, false, true, true, true),
         {true, true, false, false, true, true, false, false, true}},
        {"production family: never", RightsPolicy::Never, false, in(false, false, false, false, false), all},
    };
    for (const Case& c : cases) {
        // A default Family with only the rights policy and role rule set, so entryAccess reads
        // nothing else.
        Family f;
        f.rights.entry = c.policy;
        f.rights.roleRule = c.roleRule;
        const EntryAccess a = entryAccess(f, c.in);
        EXPECT_EQ(a.changeLines, c.expect.changeLines) << c.what;
        EXPECT_EQ(a.quantityEditable, c.expect.quantityEditable) << c.what;
        EXPECT_EQ(a.moneyColumns, c.expect.moneyColumns) << c.what;
        EXPECT_EQ(a.moneyBoxes, c.expect.moneyBoxes) << c.what;
        EXPECT_EQ(a.moneyCaptions, c.expect.moneyCaptions) << c.what;
        EXPECT_EQ(a.accountBox, c.expect.accountBox) << c.what;
        EXPECT_EQ(a.postVisible, c.expect.postVisible) << c.what;
        EXPECT_EQ(a.post, c.expect.post) << c.what;
        EXPECT_EQ(a.print, c.expect.print) << c.what;
    }
}

TEST(Rights, Permit7LocksTheColumnsTheFamilyNames) {
    Family f;
    f.rights.entry = RightsPolicy::Always;
    f.form.columns = {{"sphh", "编号", GridColumnSpec::Fixed, true}, {"sl", "数量", GridColumnSpec::Quantity},
                      {"ss", "重量", GridColumnSpec::Quantity},       {"dj_n", "单价", GridColumnSpec::Money},
                      {"remark", "备注"}};
    // Not administrator, no permit7, with permit8 and accounting on.
    const RightsInput noPermit7{false, false, false, true, true};
    // The frame's rule: the quantity columns.
    EXPECT_EQ(entryAccess(f, noPermit7).lockedColumns, QStringList({"sl", "ss"}));
    // Either permit7 or administrator lifts the lock.
    EXPECT_TRUE(entryAccess(f, {false, false, true, true, true}).lockedColumns.isEmpty());
    EXPECT_TRUE(entryAccess(f, {true, false, false, true, true}).lockedColumns.isEmpty());   // administrator
    // A family that names its columns: those.
    f.rights.permit7Locks = {"sl", "dj_n"};
    EXPECT_EQ(entryAccess(f, noPermit7).lockedColumns, QStringList({"sl", "dj_n"}));
    EXPECT_EQ(permit7Columns(f), QStringList({"sl", "dj_n"}));
    // The role rule of purchase returns locks the quantity columns besides.
    f.rights.roleRule = true;
    // The role rule appends the Quantity columns not already locked, so sl appears once, followed
    // by ss.
    EXPECT_EQ(entryAccess(f, {false, true, false, true, true}).lockedColumns, QStringList({"sl", "dj_n", "ss"}));
    // permit7 and administrator lift only the named lock. The role rule's quantity columns stay
    // locked.
    EXPECT_EQ(entryAccess(f, {true, true, true, true, true}).lockedColumns, QStringList({"sl", "ss"}));
}

TEST(Rights, ViewerAccess) {
    Family f;
    f.rights.viewerPermit8 = true;
    // Without permit8, permit7 and accounting on do not open money, print or reverse.
    ViewerAccess a = viewerAccess(f, {false, false, true, false, true});
    EXPECT_FALSE(a.money);
    EXPECT_FALSE(a.print);
    EXPECT_FALSE(a.reverse);
    // The administrator may print and reverse but still does not see money without permit8.
    a = viewerAccess(f, {true, false, false, false, false});
    EXPECT_FALSE(a.money);
    EXPECT_TRUE(a.print);
    EXPECT_TRUE(a.reverse);
}

} // namespace
