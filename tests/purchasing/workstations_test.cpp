// Two forms on one receipt, at two workstations (two connections) or at one (two services on
// one connection): a header another form changed is not written over, a document voided
// meanwhile is refused even when a new document took its number, lines conflict only on what
// they write; and figures the file cannot hold are refused at the cell and in the service with
// nothing written, while every posted document can still be reversed.
#include "purchase_fixture.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/db/Figures.h"

#include <QCoreApplication>
#include <cmath>

using documents::DocumentService;

namespace {

const QString kStale = "该记录已被其他工作站修改或删除，本次修改没有保存。已重新读取数据，请核对后再修改。";
const QString kGone = "该单据已被其他工作站作废或删除,不能再修改。\n本窗口将关闭。";
const QString kComputed = "计算结果超出范围（超过 15 位整数），本次操作没有保存，数据没有改动。\n"
                          "请检查数量、重量、单价和金额是否输入有误。";

class WorkstationsTest : public fabtest::PurchaseTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        if (!GetParam()) {   // the other form is at another workstation
            other_ = std::make_unique<kit::db::Connection>();
            other_->open(con().path());
        }
    }
    void TearDown() override {
        other_.reset();
        PurchaseTest::TearDown();
    }
    kit::db::Connection& otherCon() { return other_ ? *other_ : con(); }
    DocumentService a() { return DocumentService(con(), purchasing::receipts(), op()); }
    DocumentService b() { return DocumentService(otherCon(), purchasing::receipts(), op()); }
    QString header(const QString& key) {
        return str("SELECT customerid || '|' || customername || '|' || remark || '|' || amount || '|' || pass FROM in_mlist "
                   "WHERE intno=:p1",
                   {{"p1", key}});
    }
    std::unique_ptr<kit::db::Connection> other_;
};

TEST_P(WorkstationsTest, AHeaderChangedByAnotherFormIsNotWrittenOver) {
    DocumentService sa = a(), sb = b();
    const QString key = makeDocument(sa, {{"M1", 10, 0, 0, 2}}, boxes());
    ASSERT_TRUE(sb.open(key));
    // A changes the supplier and the remark.
    documents::HeaderInput changed = boxes("P02");
    changed.remark = "改过";
    sa.refresh(key, changed);
    const QString byA = header(key);
    EXPECT_EQ(byA, "P02|永利|改过|20.0|0");
    // B, still showing the old boxes: refresh, leave, the partner lookup and post are refused.
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"refresh", [&] { sb.refresh(key, boxes()); }},
        {"leave", [&] { sb.leave(key, boxes()); }},
        {"partner lookup", [&] { sb.applyPartner(key, "P01"); }},
        {"post", [&] { sb.post(key, boxes()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrown(c.call), kStale);
        EXPECT_EQ(header(key), byA);
    }
    // Read again, B writes what it now shows; a change of lines alone is no conflict.
    ASSERT_TRUE(sb.open(key));
    con().execCount("UPDATE in_mdetail SET sl=20 WHERE mainintno=:p1", {{"p1", key}});
    documents::HeaderInput bBoxes = changed;
    bBoxes.remark = "B改";
    sb.refresh(key, bBoxes);
    EXPECT_EQ(header(key), "P02|永利|B改|40.0|0");
    // A, whose boxes B has since changed, is refused in turn.
    EXPECT_EQ(thrown([&] { sa.refresh(key, changed); }), kStale);
}

TEST_P(WorkstationsTest, ADocumentVoidedMeanwhileIsRefusedAlsoWhenANewOneTookItsNumber) {
    DocumentService sa = a(), sb = b();
    const QString key = makeDocument(sa, {{"M1", 10, 0, 0, 2}}, boxes());
    const qint64 rowid = sa.header(key)->rowid;
    const qint64 lineRowid = sa.lines(key).last().rowid;
    ASSERT_TRUE(sb.open(key));
    // A voids its new receipt (the number is given back) and takes the same number again.
    sa.voidDocument(key, true);
    EXPECT_EQ(thrown([&] { sb.refresh(key, boxes()); }), kGone);
    DocumentService sa2 = a();
    documents::HeaderInput aBoxes = boxes("P02");
    aBoxes.remark = "A的新单";
    const QString again = makeDocument(sa2, {{"M2", 3, 0, 0, 1}}, aBoxes);
    ASSERT_EQ(again, key);
    // Neither the header's nor the lines' rowids come back.
    EXPECT_GT(sa2.header(key)->rowid, rowid);
    EXPECT_GT(sa2.lines(key).first().rowid, lineRowid);
    const QString before = fingerprint();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"refresh", [&] { sb.refresh(key, boxes()); }},
        {"post", [&] { sb.checkPostStart(key, boxes()); sb.post(key, boxes()); }},
        {"leave", [&] { sb.leave(key, boxes()); }},
        {"partner lookup", [&] { sb.applyPartner(key, "P01"); }},
        {"add line", [&] { sb.addLine(key); }},
        {"void", [&] { sb.voidDocument(key, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrown(c.call), kGone);
        EXPECT_EQ(fingerprint(), before);
    }
    // Closing B's form purges nothing of A's document.
    con().execCount("UPDATE in_mdetail SET spmc='' WHERE mainintno=:p1", {{"p1", key}});
    const QString blank = fingerprint();
    sb.close(key);
    EXPECT_EQ(fingerprint(), blank);
    EXPECT_EQ(header(key), "P02|永利|A的新单|3.0|0");
}

// A newer receipt voided, then an older one: the rowids of both stay handed out, so the new
// receipt that takes the newer one's number is still another document to a form left open on it.
TEST_P(WorkstationsTest, VoidingANewerThenAnOlderDocumentHandsOutNoRowidAgain) {
    DocumentService sa = a(), sb = b();
    const QString older = makeDocument(sa, {{"M1", 10, 0, 0, 2}}, boxes());
    const QString newer = makeDocument(sa, {{"M1", 5, 0, 0, 2}}, boxes());
    const qint64 newerRowid = sa.header(newer)->rowid;
    ASSERT_GT(newerRowid, sa.header(older)->rowid);
    ASSERT_TRUE(sb.open(newer));
    sa.voidDocument(newer, true);    // its number given back
    sa.voidDocument(older, false);   // an opened one keeps the counter as it stands
    DocumentService sa2 = a();
    documents::HeaderInput aBoxes = boxes("P02");
    aBoxes.remark = "A的新单";
    const QString again = makeDocument(sa2, {{"M2", 3, 0, 0, 1}}, aBoxes);
    ASSERT_EQ(again, newer);
    EXPECT_GT(sa2.header(again)->rowid, newerRowid);
    const QString before = fingerprint();
    EXPECT_EQ(thrown([&] { sb.refresh(newer, boxes()); }), kGone);
    EXPECT_EQ(thrown([&] { sb.voidDocument(newer, true); }), kGone);
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(header(again), "P02|永利|A的新单|3.0|0");
}

TEST_P(WorkstationsTest, ALineConflictsOnlyOnTheColumnsItWrites) {
    DocumentService sa = a();
    const QString key = makeDocument(sa, {{"M1", 10, 0, 0, 2}}, boxes());
    kit::db::Dataset lines(otherCon(), "AQoutdetail");
    lines.setSql("select * from in_mdetail where mainintno=:p1");
    lines.setParam("p1", key);
    lines.open();
    // Another form changed the price: the quantity typed here is written, the price kept.
    con().execCount("UPDATE in_mdetail SET dj_n=3 WHERE mainintno=:p1", {{"p1", key}});
    lines.edit();
    lines["sl"].setText("12");
    lines.post();
    EXPECT_EQ(str("SELECT sl || '|' || dj_n FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), "12.0|3.0");
    // Another form changed the quantity: the quantity typed here is refused.
    con().execCount("UPDATE in_mdetail SET sl=15 WHERE mainintno=:p1", {{"p1", key}});
    lines.edit();
    lines["sl"].setText("13");
    EXPECT_EQ(thrown([&] { lines.post(); }), kStale);
    EXPECT_EQ(str("SELECT sl FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), "15");
}

INSTANTIATE_TEST_SUITE_P(Forms, WorkstationsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OneWorkstation" : "TwoWorkstations"; });

// ------------------------------------------------------------------ figures

class FiguresTest : public fabtest::PurchaseTest {
protected:
    DocumentService service() { return DocumentService(con(), purchasing::receipts(), op()); }
};

TEST_F(FiguresTest, EveryMoneyQuantityAndWeightCellRefusesAFigureNoColumnCanHold) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 10, 0, 0, 2}}, boxes());
    kit::db::Dataset& lines = *dm().AQoutdetail;
    lines.setSql("select * from in_mdetail where mainintno=:p1");
    lines.setParam("p1", key);
    lines.open();
    const QString before = fingerprint();
    const QStringList cells = {"ss", "sl_s", "js", "sl_j", "sl", "dj_w", "dj_n", "amount", "deduck", "pay", "rest"};
    const struct {
        const char* typed;
        QString message;
    } figures[] = {
        {"1e308", "输入的数值 1e308 超出范围：数值须是绝对值小于 1,000,000,000,000,000 的数（最多 15 位整数）。\n该数值没有保存，请重新输入。"},
        {"1e16", "输入的数值 1e16 超出范围：数值须是绝对值小于 1,000,000,000,000,000 的数（最多 15 位整数）。\n该数值没有保存，请重新输入。"},
        {"-1e308", "输入的数值 -1e308 超出范围：数值须是绝对值小于 1,000,000,000,000,000 的数（最多 15 位整数）。\n该数值没有保存，请重新输入。"},
        {"1000000000000000", "输入的数值 1000000000000000 超出范围：数值须是绝对值小于 1,000,000,000,000,000 的数（最多 15 位整数）。\n该数值没有保存，请重新输入。"},
        {"inf", "'inf' 不是有效的数值"},
        {"nan", "'nan' 不是有效的数值"},
    };
    for (const QString& cell : cells)
        for (const auto& f : figures) {
            SCOPED_TRACE((cell + " " + f.typed).toStdString());
            lines.edit();
            try {
                lines[cell].setText(f.typed);
                ADD_FAILURE() << "taken";
            } catch (const kit::ConvertError& e) {
                EXPECT_EQ(e.message(), f.message);
            }
            lines.post();
            EXPECT_EQ(fingerprint(), before);
        }
    // The largest figure a cell takes.
    lines.edit();
    lines["sl"].setText("999999999999999");
    lines.post();
    EXPECT_EQ(num("SELECT sl FROM in_mdetail WHERE mainintno=:p1", {{"p1", key}}), 999999999999999.0);
}

TEST_F(FiguresTest, TheServiceRefusesAResultNoColumnCanHoldAndWritesNothing) {
    DocumentService s = service();
    const QString key = makeDocument(s, {{"M1", 10, 0, 0, 2}}, boxes());
    struct Case {
        const char* name;
        const char* lineSet;   // what the line holds (written past the cells)
        std::function<void()> call;
    };
    const Case cases[] = {
        {"amount of a quantity and a price", "sl=1e14, dj_n=1e14", [&] { s.refresh(key, boxes()); }},
        {"amount of a weight and a price", "ss=9e14, sl_s=1, dj_n=2", [&] { s.refresh(key, boxes()); }},
        {"running balance", "sl=1, dj_n=1, pay=-9.99999999999999e14", [&] { s.refresh(key, boxes()); }},
        {"post on a huge balance", "sl=1, dj_n=1, deduck=-9.99999999999e14", [&] { s.post(key, boxes()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        con().execRaw(QString("UPDATE in_mdetail SET sl=0, ss=0, sl_s=0, dj_n=0, deduck=0, pay=0, %1 WHERE mainintno='%2'")
                          .arg(c.lineSet, key));
        con().execRaw("UPDATE provider SET balance=9e14 WHERE id='P01'");
        const QString before = fingerprint();
        try {
            c.call();
            ADD_FAILURE() << "written";
        } catch (const kit::db::FigureError& e) {
            EXPECT_EQ(e.message(), kComputed);
        }
        EXPECT_EQ(fingerprint(), before);
    }
    // A value that is no figure at all never reaches a statement.
    EXPECT_THROW(con().execCount("UPDATE provider SET balance=:p1", {{"p1", std::numeric_limits<double>::infinity()}}),
                 kit::db::FigureError);
    EXPECT_THROW(con().execCount("UPDATE provider SET balance=:p1", {{"p1", std::nan("")}}), kit::db::FigureError);
}

TEST_F(FiguresTest, EveryPostedDocumentCanStillBeReversed) {
    DocumentService s = service();
    QStringList keys;
    for (double price : {2.0, 1e9, 5e13}) {
        const QString key = makeDocument(s, {{"M1", 10, 0, 0, price}}, boxes());
        post(s, key, boxes());
        keys << key;
    }
    for (const QString& key : keys) reverse(s, key);
    EXPECT_DOUBLE_EQ(num("SELECT balance FROM provider WHERE id='P01'"), 1000);
    EXPECT_EQ(count("SELECT count(*) FROM in_mlist WHERE cancel=1"), 3);
}

} // namespace
