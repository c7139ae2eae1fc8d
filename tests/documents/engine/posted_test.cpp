// A posted document stays as it was posted. Two workstations hold one document: A posts it
// while B's form still shows it with a change pending (a line figure typed into its grid, a line
// added or deleted, a header box changed, a refresh, leaving the form). Every write of B is
// refused with the frame's message and writes nothing; A's reversal then brings every figure the
// post moved (stock and counters, partners, accounts, work in progress, processor stock, order
// progress, carton orders) back to where it stood, also when a posted row was changed behind the
// program's back.
#include "../posted_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

using documents::DocumentService;
using documents::HeaderInput;
using fabtest::kPosted;

namespace {

using PostedDocumentTest = fabtest::PostedPlantTest;

// B's writes through its form, each pending when A posted: refused with the message, nothing
// written; what B's boxes hold unchanged leaves without a word. A's reversal restores every figure.
TEST_F(PostedDocumentTest, AStaleFormWritesNothingIntoAPostedDocumentAndTheReversalRestoresEveryFigure) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        DocumentService a(con(), c.family, op()), b(*other_, c.family, op());
        const QString key = c.make(a);
        ASSERT_TRUE(b.open(key));
        const QVector<documents::Line> lines = b.lines(key);
        ASSERT_GT(lines.size(), c.firstLine);
        // B's line grid, guarded as the entry form guards it.
        kit::db::Dataset grid(*other_, "grid");
        grid.setSql(QString("select * from %1 where mainintno=:p1").arg(c.family.lineTable));
        grid.setParam("p1", key);
        grid.open();
        grid.writeGuard = [&](kit::db::Dataset&) { b.requireWritable(key); };

        const QString before = figures();
        // A changes a header box as it posts; B's boxes still hold what B was shown.
        HeaderInput atA = c.in;
        atA.remark = "A改过";
        post(a, key, atA);
        const QString posted = fingerprint();

        HeaderInput changed = c.in;
        changed.remark = "B改过";
        struct Write {
            const char* name;
            std::function<void()> call;
        };
        QVector<Write> writes = {
            {"refresh", [&] { b.refresh(key, changed); }},
            {"leave with a box changed", [&] { b.leave(key, changed); }},
            {"partner lookup", [&] { b.applyPartner(key, c.in.partnerCode); }},
            {"add line", [&] { b.addLine(key); }},
            {"delete line", [&] { b.deleteLine(key, lines.last().intno); }},
            {"void", [&] { b.voidDocument(key, false); }},
            {"post", [&] { b.checkPostStart(key, c.in); }},
        };
        if (!c.cell.isEmpty()) {
            writes += {
                {"cell",
                 [&] {
                     grid.moveTo(c.firstLine);
                     grid.edit();
                     grid[c.cell].setValue(44.0);
                     grid.post();
                 }},
                {"line appended in the grid",
                 [&] {
                     grid.append();
                     grid["mainintno"].setValue(key);
                     grid["intno"].setValue("9999999999");
                     grid.post();
                 }},
                {"line deleted in the grid",
                 [&] {
                     grid.last();
                     grid.remove();
                 }},
                {"history copy", [&] { b.fillLines(key, lines.last().intno, {{{"sl", 44.0}}}); }},
            };
        } else {
            writes += {{"save", [&] { b.saveRecord(key, {{"remark", "B改过"}}, {{"sl", 44.0}, {"amount", 66.0}}, false); }},
                       {"leave with a box changed",
                        [&] { b.saveRecord(key, {{"remark", "B改过"}}, {{"sl", 44.0}, {"amount", 66.0}}, false, false); }}};
        }
        for (const Write& w : writes) {
            SCOPED_TRACE(w.name);
            EXPECT_EQ(thrown(w.call), kPosted);
            EXPECT_EQ(fingerprint(), posted);
        }
        if (!c.cell.isEmpty()) {
            // Leaving with the boxes as B was shown them (not as A posted them) writes nothing
            // and says nothing.
            EXPECT_EQ(thrown([&] { EXPECT_TRUE(b.leave(key, c.in)); }), "");
            EXPECT_EQ(fingerprint(), posted);
            grid.moveTo(c.firstLine);
            EXPECT_NE(grid[c.cell].asFloat(), 44.0);   // the grid shows the file again
            // Closing deletes none of the posted document's lines, not even one without name
            // or number (as old files hold), which the close deletes from unposted documents.
            con().exec(QString("INSERT INTO %1 (mainintno) VALUES (:k)").arg(c.family.lineTable), {{"k", key}});
            const QString withBlank = fingerprint();
            b.close(key);
            EXPECT_EQ(fingerprint(), withBlank);
            con().exec(QString("DELETE FROM %1 WHERE mainintno=:k AND intno='' AND spmc=''").arg(c.family.lineTable), {{"k", key}});
        } else {
            // The single-record form left with its boxes as B was shown them: its save writes
            // nothing and says nothing.
            EXPECT_EQ(thrown([&] { b.saveRecord(key, {{"remark", "第一批"}}, {{"sl", 1000.0}, {"amount", 1500.0}}, false, true); }), "");
            EXPECT_EQ(fingerprint(), posted);
        }

        reverse(a, key);
        EXPECT_EQ(figures(), before);
    }
}

// Lines and header changed behind the program's back after the post (the console, a fault, an
// old file): the reversal takes back exactly what the post applied.
TEST_F(PostedDocumentTest, TheReversalTakesBackWhatThePostAppliedWhateverThePostedRowsHoldSince) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        DocumentService a(con(), c.family, op());
        const QString key = c.make(a);
        const QString before = figures();
        post(a, key, c.in);
        const kit::db::Params k{{"k", key}};
        QStringList sets;
        for (const char* col : {"sl", "js", "ss", "amount", "pay", "deduck"})
            if (con().hasColumn(c.family.lineTable, col)) sets << QString("%1=%1+43").arg(col);
        con().execCount(QString("UPDATE %1 SET %2 WHERE mainintno=:k").arg(c.family.lineTable, sets.join(", ")), k);
        QStringList head;
        for (const char* col : {"amount", "pay", "deduck", "hjsl"})
            if (con().hasColumn(c.family.headerTable, col)) head << QString("%1=%1+7").arg(col);
        if (con().hasColumn(c.family.headerTable, "bankid")) head << "bankid='102'";
        con().execCount(QString("UPDATE %1 SET %2 WHERE intno=:k").arg(c.family.headerTable, head.join(", ")), k);
        reverse(a, key);
        EXPECT_EQ(figures(), before);
        const kit::db::Params t{{"t", c.family.headerTable}};
        EXPECT_EQ(count("SELECT count(*) FROM postedhead WHERE headtable=:t", t) + count("SELECT count(*) FROM postedline WHERE headtable=:t", t), 0);
    }
}

// The header's partner code changed behind the program's back after the post, to one no partner
// has: the reversal is refused with the family's text and changes nothing; with the code
// put back it goes through.
TEST_F(PostedDocumentTest, AReversalWhosePartnerCodeNowNamesNoPartnerIsRefusedAndChangesNothing) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.family.partner.reverseMissing.isEmpty());
        DocumentService a(con(), c.family, op());
        const QString key = c.make(a);
        const QString before = figures();
        post(a, key, c.in);
        const kit::db::Params k{{"k", key}};
        const QString code = str(QString("SELECT customerintno FROM %1 WHERE intno=:k").arg(c.family.headerTable), k);
        con().exec(QString("UPDATE %1 SET customerintno='ZZ9', customerid='ZZ9' WHERE intno=:k").arg(c.family.headerTable), k);
        const QString changed = fingerprint();
        EXPECT_EQ(thrown([&] { reverse(a, key); }), c.family.partner.reverseMissing);
        EXPECT_EQ(fingerprint(), changed);
        con().exec(QString("UPDATE %1 SET customerintno=:c, customerid=:c WHERE intno=:k").arg(c.family.headerTable),
                   {{"k", key}, {"c", code}});
        reverse(a, key);
        EXPECT_EQ(figures(), before);
    }
}

// A document posted with a blank last line, which its post deletes: the next line entered (the
// next document's) takes that line's number. Reversing the first document leaves the second's
// figures and what its post recorded alone; the second's reversal still gives back its own.
TEST_F(PostedDocumentTest, ALineNumberThePostFreedBelongsToTheNextDocumentAlone) {
    for (const Case& c : cases()) {
        if (c.cell.isEmpty()) continue;   // a single-record document has no blank lines
        SCOPED_TRACE(c.name);
        DocumentService a(con(), c.family, op());
        const QString before = figures();
        const QString first = c.make(a);
        const QString blank = a.addLine(first);
        post(a, first, c.in);
        const QString lineTable = c.family.lineTable;
        EXPECT_EQ(count("SELECT count(*) FROM " + lineTable + " WHERE intno=:l", {{"l", blank}}), 0);

        const QString second = c.make(a);
        EXPECT_EQ(count("SELECT count(*) FROM " + lineTable + " WHERE intno=:l AND mainintno=:k", {{"l", blank}, {"k", second}}), 1);
        post(a, second, c.in);
        // What the second's post left: its lines, its record and the moves recorded against them.
        auto dump = [&](const QString& sql) {
            QSqlQuery q = con().exec(sql, {{"k", second}, {"t", c.family.headerTable}});
            QStringList out;
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
                out << cells.join('|');
            }
            return out;
        };
        auto secondsRecord = [&] {
            return dump("SELECT * FROM " + lineTable + " WHERE mainintno=:k ORDER BY rowid") +
                   dump("SELECT * FROM linemove WHERE linetable='" + lineTable + "' AND lineno IN "
                        "(SELECT intno FROM " + lineTable + " WHERE mainintno=:k) ORDER BY id") +
                   dump("SELECT * FROM postedline WHERE headtable=:t AND headrowid=(SELECT rowid FROM " + c.family.headerTable +
                        " WHERE intno=:k) ORDER BY id");
        };
        const QStringList recorded = secondsRecord();
        ASSERT_FALSE(recorded.isEmpty());

        reverse(a, first);
        EXPECT_EQ(secondsRecord(), recorded);
        reverse(a, second);
        // Every figure as before, but the two documents' own lines (a customer order's lines are
        // rows of the production orders' table, which the figures show).
        QStringList now = figures().split('\n');
        QSqlQuery own = con().exec("SELECT intno FROM " + lineTable + " WHERE mainintno IN (:a, :b)", {{"a", first}, {"b", second}});
        while (own.next()) now.removeAll("plandetail: intno=" + own.value(0).toString() + " sl_in=0.000000 sl_out=0.000000 djh=");
        EXPECT_EQ(now.join('\n'), before);
    }
}

// The record of a post holds the header and every line column for column as the post left
// them, for every kind of family (the columns a table lacks are not compared).
TEST_F(PostedDocumentTest, ThePostRecordsItsHeaderAndLinesColumnForColumn) {
    const QStringList head = {"intno", "billdate", "customerintno", "customerid", "customername", "tel", "persondeal", "balance",
                              "amount", "pay", "deduck", "rest", "pass", "cancel", "djh", "employeename", "remark", "storename",
                              "hjss", "hjjs", "hjsl", "bankid", "hbzl"};
    const QStringList line = {"intno", "mainintno", "spintno", "sphh", "spmc", "spec", "unit", "ss", "sl_s", "js", "sl_j",
                              "sl", "dj_w", "dj_n", "amount", "deduck", "pay", "rest", "remark", "billtype", "billname",
                              "billdate", "customerintno", "customername", "djh", "pass", "cancel", "bankid", "tvunion",
                              "rebate", "hbzl"};
    // Each row as "column=value" texts, for the columns of `columns` that `table` has.
    auto rowsOf = [&](const QString& table, const QStringList& columns, const QString& sql, const kit::db::Params& p) {
        QStringList cols;
        for (const QString& c : columns)
            if (con().hasColumn(table, c)) cols << c;
        QSqlQuery q = con().exec(sql.arg(cols.join(", ")), p);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < cols.size(); ++i) cells << cols[i] + "=" + q.value(i).toString();
            out << cells.join(' ');
        }
        return out;
    };
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        DocumentService a(con(), c.family, op());
        const QString key = c.make(a);
        post(a, key, c.in);
        const kit::db::Params k{{"k", key}, {"t", c.family.headerTable}};
        const QString h = c.family.headerTable, l = c.family.lineTable;
        const QStringList posted = rowsOf(h, head, "SELECT %1 FROM " + h + " WHERE intno=:k", k);
        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(rowsOf(h, head, "SELECT %1 FROM postedhead WHERE headtable=:t AND headrowid=(SELECT rowid FROM " + h + " WHERE intno=:k)",
                         k),
                  posted);
        const QStringList lines = rowsOf(l, line, "SELECT %1 FROM " + l + " WHERE mainintno=:k ORDER BY rowid", k);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(rowsOf(l, line, "SELECT %1 FROM postedline WHERE headtable=:t AND linerowid IN (SELECT rowid FROM " + l +
                                      " WHERE mainintno=:k) ORDER BY id",
                         k),
                  lines);
    }
}

// A document posted before posts kept their record is reversed from its rows as they stand.
TEST_F(PostedDocumentTest, ADocumentPostedWithoutRecordIsReversedFromItsRows) {
    const Case c = cases().first();
    DocumentService a(con(), c.family, op());
    const QString key = c.make(a);
    const QString before = figures();
    post(a, key, c.in);
    EXPECT_EQ(count("SELECT count(*) FROM postedhead WHERE headtable='in_mlist'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM postedline WHERE headtable='in_mlist'"), 2);
    con().execRaw("DELETE FROM postedhead");
    con().execRaw("DELETE FROM postedline");
    reverse(a, key);
    EXPECT_EQ(figures(), before);
}

} // namespace
