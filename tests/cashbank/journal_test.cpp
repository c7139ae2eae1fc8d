// The cash/bank journal: the worked case of an account with a sale before the period and a
// receipt, a payment and a transfer in it; every source once with its money in and out; a
// transfer received at a rate with a deduction; reversed documents, unpaid lines and
// carried-forward lines never listed; the last balance equal to the account's.
#include "journal_fixture.h"

#include <QSqlQuery>

namespace {

using fabtest::JournalTest;

const documents::Period kMay = fabtest::period("2026-05-10", "2026-05-31");

// Opening balance 1000; before the period a sale paid 200 into "101"; in the period a receipt
// of 300 into it, a payment of 150 and a transfer of 100 out of it.
TEST_F(JournalTest, WorkedCaseEndsOnTheAccountsBalance) {
    sale(QDate(2026, 5, 5), 200);
    receipt(QDate(2026, 5, 12), "101", 300);
    payment(QDate(2026, 5, 15), "101", 150);
    transfer(QDate(2026, 5, 18), "101", "B01", 100);
    EXPECT_EQ(journal("101", kMay), (QStringList{
                                        "2026-05-10|||||上期结转|0|0|1200",
                                        "2026-05-12|24|收款单|王记玩具|101|现金|300|0|1500",
                                        "2026-05-15|28|付款单|宏达五金|101|现金|0|150|1350",
                                        "2026-05-18|37|转帐单|建设银行|101|现金|0|100|1250",
                                    }));
    EXPECT_DOUBLE_EQ(balance("101"), 1250);
    // The receiving account: the money arrives under "ZZ", the paying account as partner.
    EXPECT_EQ(journal("B01", kMay), (QStringList{"2026-05-10|||||上期结转|0|0|0", "2026-05-18|ZZ|转帐单|现金|B01|建设银行|100|0|100"}));
    EXPECT_DOUBLE_EQ(balance("B01"), 100);
}

// One document of each of the ten families that move money through "101", the transfer both
// paying out of it and into it. Goods lines show the account's code in place of the item and
// no account name.
TEST_F(JournalTest, EverySourceWithItsMoneyInAndOut) {
    sale(QDate(2026, 5, 11), 50);
    saleReturn(QDate(2026, 5, 12), 7);
    postedLine("out_sdetail", "29", "送样单", "2026-05-13", "王记玩具", 11, "101");
    postedLine("out_bdetail", "14", "客户补样单", "2026-05-14", "王记玩具", 13, "101");
    purchase(QDate(2026, 5, 15), 20);
    purchaseReturn(QDate(2026, 5, 16), 3);
    postedLine("in_wdetail", "19", "加工回收单", "2026-05-17", "精工电镀", 17, "101 ");
    receipt(QDate(2026, 5, 18), "101", 300, 8);
    payment(QDate(2026, 5, 19), "101", 150);
    transfer(QDate(2026, 5, 20), "101", "B01", 100);
    transfer(QDate(2026, 5, 21), "A01", "101", 40);
    EXPECT_EQ(journal("101", kMay), (QStringList{
                                        "2026-05-10|||||上期结转|0|0|1000",
                                        "2026-05-11|01|销售单|王记玩具|101||50|0|1050",
                                        "2026-05-12|05|销售退货单|王记玩具|101||7|0|1057",
                                        "2026-05-13|29|送样单|王记玩具|101||11|0|1068",
                                        "2026-05-14|14|客户补样单|王记玩具|101||13|0|1081",
                                        "2026-05-15|03|采购入料单|宏达五金|101||0|20|1061",
                                        "2026-05-16|07|入库退料单|宏达五金|101||0|3|1058",
                                        "2026-05-17|19|加工回收单|精工电镀|101 ||0|17|1041",
                                        "2026-05-18|24|收款单|王记玩具|101|现金|300|0|1341",
                                        "2026-05-19|28|付款单|宏达五金|101|现金|0|150|1191",
                                        "2026-05-20|37|转帐单|建设银行|101|现金|0|100|1091",
                                        "2026-05-21|ZZ|转帐单|工商银行|101|现金|40|0|1131",
                                    }));
}

// 100 USD paid out of U01 at 7 with a deduction of 5 arrive in R01 as 700 in and 5 out: the
// journal ends on R01's balance; U01 shows the 100 it paid.
TEST_F(JournalTest, TransferReceivedAtARateWithADeduction) {
    transfer(QDate(2026, 5, 20), "U01", "R01", 100, 7, 5);
    EXPECT_EQ(journal("R01", kMay), (QStringList{"2026-05-10|||||上期结转|0|0|1000", "2026-05-20|ZZ|转帐单|美元户|R01|农业银行|700|5|1695"}));
    EXPECT_DOUBLE_EQ(balance("R01"), 1695);
    EXPECT_EQ(journal("U01", kMay), (QStringList{"2026-05-10|||||上期结转|0|0|0", "2026-05-20|37|转帐单|农业银行|U01|美元户|0|100|-100"}));
    EXPECT_DOUBLE_EQ(balance("U01"), -100);
}

// Transfers into B01 (opening balance 0): a line with only a deduction of 10 (no amount, no
// rate, no account) takes 10 off B01 and is listed with it as money out; a transfer of 50 from
// A01 with a second line that names "101" and holds no figure lists the 50 and nothing for the
// second line, which brings nothing in and takes nothing off. Each journal ends on its
// account's balance.
TEST_F(JournalTest, ATransferLineWithOnlyADeductionIsListedOneThatMovesNothingIsNot) {
    transfer(QDate(2026, 5, 18), "", "B01", 0, 0, 10);
    EXPECT_DOUBLE_EQ(balance("B01"), -10);
    money(cashbank::transfers(), "B01", "bank", QDate(2026, 5, 19), {{"A01", 50, 0, 1}, {"101", 0}});
    EXPECT_EQ(count("SELECT count(*) FROM trandetail WHERE pass=1 AND spmc<>'上期结转'"), 3);
    EXPECT_DOUBLE_EQ(balance("B01"), 40);
    EXPECT_EQ(journal("B01", kMay), (QStringList{"2026-05-10|||||上期结转|0|0|0", "2026-05-18|ZZ|转帐单||B01|建设银行|0|10|-10",
                                                 "2026-05-19|ZZ|转帐单|工商银行|B01|建设银行|50|0|40"}));
    EXPECT_DOUBLE_EQ(balance("A01"), -50);
    EXPECT_EQ(journal("A01", kMay), (QStringList{"2026-05-10|||||上期结转|0|0|0", "2026-05-19|37|转帐单|建设银行|A01|工商银行|0|50|-50"}));
}

// A reversed receipt, a sale paying nothing, an unposted payment, the carried-forward lines of
// a payment and of a transfer (a received amount typed on it moves no account) appear nowhere.
TEST_F(JournalTest, ReversedUnpaidUnpostedAndCarriedForwardLinesAreNeverListed) {
    const QString reversed = receipt(QDate(2026, 5, 11), "101", 300);
    documents::DocumentService r = service(cashbank::receipts());
    reverse(r, reversed);
    sale(QDate(2026, 5, 12), 0);
    documents::DocumentService p = service(cashbank::payments());
    makeDocument(p, {{"101", 999}}, boxes("P01", "provider"));
    payment(QDate(2026, 5, 13), "101", 150);
    transfer(QDate(2026, 5, 14), "A01", "101", 40, 1, 0, 555);
    EXPECT_EQ(str("SELECT pay FROM trandetail WHERE spmc='上期结转' AND pass=1"), "555");
    EXPECT_EQ(journal("101", kMay), (QStringList{"2026-05-10|||||上期结转|0|0|1000",
                                                 "2026-05-13|28|付款单|宏达五金|101|现金|0|150|850",
                                                 "2026-05-14|ZZ|转帐单|工商银行|101|现金|40|0|890"}));
    EXPECT_DOUBLE_EQ(balance("101"), 890);
}

// Sales, returns, purchases, receipts with deductions, payments and transfers both ways over
// three accounts and two months, one document reversed: each journal ends on its balance.
TEST_F(JournalTest, AfterAMixedRunEveryJournalEndsOnItsAccountsBalance) {
    sale(QDate(2026, 4, 2), 120);
    sale(QDate(2026, 5, 3), 35, "A01");
    saleReturn(QDate(2026, 5, 4), 9);
    purchase(QDate(2026, 4, 20), 18);
    purchaseReturn(QDate(2026, 5, 6), 4);
    receipt(QDate(2026, 5, 7), "101", 260, 10);
    money(cashbank::receipts(), "C01", "customer", QDate(2026, 5, 8), {{"101", 80}, {"A01", 45, 2}});
    payment(QDate(2026, 5, 9), "A01", 30);
    const QString back = payment(QDate(2026, 5, 10), "101", 70);
    documents::DocumentService p = service(cashbank::payments());
    reverse(p, back);
    transfer(QDate(2026, 5, 11), "101", "A01", 200, 1, 6);
    transfer(QDate(2026, 5, 12), "U01", "101", 10, 7.5, 1.5);
    transfer(QDate(2026, 6, 1), "A01", "101", 15);
    for (const char* account : {"101", "A01", "U01"}) {
        SCOPED_TRACE(account);
        EXPECT_NEAR(lastRest(account), balance(account), 1e-9);
    }
}

// An empty period shows the opening row only; a start after the end shows nothing; a period
// starting on a day with movements puts the opening row before them.
TEST_F(JournalTest, OpeningRowAndEmptyPeriods) {
    receipt(QDate(2026, 5, 12), "101", 300);
    payment(QDate(2026, 5, 12), "101", 50);
    EXPECT_EQ(journal("101", fabtest::period("2026-06-01", "2026-06-30")), QStringList{"2026-06-01|||||上期结转|0|0|1250"});
    EXPECT_TRUE(journal("101", fabtest::period("2026-05-31", "2026-05-01")).isEmpty());
    EXPECT_EQ(journal("101", fabtest::period("2026-05-12", "2026-05-12")),
              (QStringList{"2026-05-12|||||上期结转|0|0|1000", "2026-05-12|24|收款单|王记玩具|101|现金|300|0|1300",
                           "2026-05-12|28|付款单|宏达五金|101|现金|0|50|1250"}));
}

// The journal reads one account's lines of each source by index.
TEST_F(JournalTest, ReadsOneAccountsLinesByIndex) {
    documents::Ledger ledger(con(), cashbank::journalSpec());
    documents::ensureScratchTables(con());
    const QString all = planOf(ledger.buildSql(), {{"p1", QDate(2026, 5, 1)}, {"partner", "101"}, {"opening", 0.0}});
    for (const char* index : {"ix_outdetail_account", "ix_out_bdetail_account", "ix_out_sdetail_account", "ix_outbackdetail_account",
                              "ix_in_mdetail_account", "ix_in_mbackdetail_account", "ix_in_wdetail_account", "ix_getdetail_account",
                              "ix_putdetail_account", "ix_trandetail_account", "ix_trandetail_partner"})
        EXPECT_TRUE(all.contains(QString("USING INDEX %1 ").arg(index))) << index << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains("SCAN outdetail")) << all.toStdString();
}

} // namespace
