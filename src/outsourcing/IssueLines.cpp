/*
 * Links receipt and scrap lines to the outsourcing issue lines they name. It covers the lookup of
 * an issue line by serial, the serial entry that writes one into a document line, the Effect that
 * credits sl_j or js on post and reversal, and the issue's reversal guard. settleRefusal serves
 * both the entry and the post check, so both apply one rule: posted, not reversed, same processor.
 * They differ only in the wording of the message.
 */
#include "outsourcing/IssueLines.h"

#include "documents/engine/Numbers.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Transaction.h"

#include <QSqlQuery>

namespace outsourcing {

using documents::Refusal;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// Codes match trimmed and case-insensitively, so " p01" equals "P01".
bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Why a document of `processor` may not settle the issue line (empty: it may), for the entry
// or for the post.
QString settleRefusal(const IssueLine& l, const QString& processor, bool atPost) {
    // At the post the message names the serial and ends "不能过帐"; at entry it says "该领料流水号" and ends
    // "不能选取".
    const QString end = atPost ? S(",不能过帐！") : S(",不能选取！");
    const QString which = atPost ? S("领料流水号") + l.intno : S("该领料流水号");
    // Checked before the processor, so a line that fails both gets this message.
    if (!l.posted || l.reversed) return which + S("的领料单未过帐或已冲数") + end;
    if (!sameCode(l.processor, processor)) return which + S("不是此外加工厂的领料") + end;
    return QString();
}
} // namespace

QString settledText() { return S("已完成回收"); }

// "123 " becomes "0000000123"; rightJustified does not truncate, so a serial longer than 10 stays
// whole.
QString paddedSerial(const QString& text) { return text.trimmed().rightJustified(10, QLatin1Char('0')); }

// Takes the first out_wdetail row by rowid with that intno and its header as the first out_wlist
// row of its mainintno. Under the LEFT JOIN a missing header yields an empty processor with posted
// false, so settleRefusal refuses it.
std::optional<IssueLine> issueLine(documents::Statements& sql, const QString& serial) {
    kit::db::Statement& q = sql.prepared(QStringLiteral(
        "SELECT d.intno, d.mainintno, d.spintno, d.sphh, d.spmc, d.spec, d.unit, d.sl, d.sl_s, d.sl_j, d.js, d.dj_n, "
        "h.customerintno, h.pass, h.cancel FROM out_wdetail d LEFT JOIN out_wlist h ON h.rowid=(SELECT rowid FROM out_wlist "
        "WHERE intno=d.mainintno ORDER BY rowid LIMIT 1) WHERE d.intno=?1 ORDER BY d.rowid LIMIT 1"));
    q.bindText(0, serial);
    if (!q.step()) return std::nullopt;
    IssueLine l;
    l.intno = q.value(0).toString();
    l.mainintno = q.value(1).toString();
    l.spintno = q.value(2).toString();
    l.sphh = q.value(3).toString();
    l.spmc = q.value(4).toString();
    l.spec = q.value(5).toString();
    l.unit = q.value(6).toString();
    l.sl = q.value(7).toDouble();
    l.sl_s = q.value(8).toDouble();
    l.sl_j = q.value(9).toDouble();
    l.js = q.value(10).toDouble();
    l.dj_n = q.value(11).toDouble();
    l.processor = q.value(12).toString();
    l.posted = q.value(13).toInt() != 0;
    l.reversed = q.value(14).toInt() != 0;
    // Resets the prepared statement after a found row so the next call can bind again.
    q.reset();
    return l;
}

// Runs inside one transaction: writability first, then the target line, the issue line and its
// refusal. When several lines carry lineNo, the last one wins. The warehouse returned is trimmed,
// and empty when the material is not found.
QString enterIssueLine(documents::DocumentService& s, const QString& key, const QString& lineNo, const QString& serial,
                       const QString& processor) {
    kit::db::Connection& con = s.connection();
    kit::db::Transaction tx(con);
    s.requireWritable(key);
    documents::Line target;
    bool found = false;
    for (const documents::Line& l : s.lines(key))
        if (l.intno == lineNo) {
            target = l;
            found = true;
        }
    // A missing line and a carried-forward line share the engine's no-line text.
    if (!found || target.carriedForward()) throw Refusal(documents::DocumentService::noLineText());
    documents::Statements sql(con);
    const std::optional<IssueLine> issue = issueLine(sql, serial);
    if (!issue) throw Refusal(S("查无此单号！"));
    if (const QString r = settleRefusal(*issue, processor, false); !r.isEmpty()) throw Refusal(r);

    // The position of each entry matters: v[6] is sl_s, which the mould case below overwrites.
    documents::Values v{{QStringLiteral("djh"), issue->intno}, {QStringLiteral("spintno"), issue->spintno},
                        {QStringLiteral("sphh"), issue->sphh},  {QStringLiteral("spmc"), issue->spmc},
                        {QStringLiteral("spec"), issue->spec},  {QStringLiteral("unit"), issue->unit},
                        {QStringLiteral("sl_s"), issue->sl_s},  {QStringLiteral("dj_n"), issue->dj_n},
                        {QStringLiteral("ss"), 0.0},            {QStringLiteral("js"), 0.0},
                        {QStringLiteral("sl"), 1.0}};
    QString warehouse;
    QSqlQuery m = con.exec(QStringLiteral("SELECT storename, sl_j, sl_s FROM material WHERE intno=:p1 ORDER BY rowid LIMIT 1"),
                           {{QStringLiteral("p1"), issue->spintno}});
    if (m.next()) {
        warehouse = m.value(0).toString().trimmed();
        // A moulded material counts moulds on the families that do (receipts), as their code entry.
        if (s.family().item.moulds && m.value(1).toDouble() != 0) {
            // v[6] is sl_s, replaced here by the material's sl_s; sl_j is appended only in this
            // case.
            v[6].second = m.value(2).toDouble();
            v.append({QStringLiteral("sl_j"), m.value(1).toDouble()});
        }
    }
    // Writes every value into the family's line table at the target's rowid, before the commit.
    documents::updateRow(sql, s.family().lineTable, target.rowid, v);
    tx.commit();
    return warehouse;
}

// Both statements are built once. The checked column fills both %1 places; ?1 is the serial, ?2
// the quantity, ?3 the mark. SQL evaluates the CASE against the old values, so it tests the sum
// after the change: with sl 10, sl_j 6, js 0, a post of 4 gives 10 ≥ 10 and sets the mark, and
// reversing it gives 6 < 10 and empties the remark.
IssueLineCredit::IssueLineCredit(const QString& column)
    : post_(QStringLiteral("UPDATE out_wdetail SET %1=%1+?2, remark=CASE WHEN (sl_j+js+?2)>=sl THEN ?3 ELSE remark END "
                           "WHERE (intno=?1)").arg(documents::checkedName(column))),
      reverse_(QStringLiteral("UPDATE out_wdetail SET %1=%1-?2, remark=CASE WHEN (sl_j+js-?2)<sl THEN '' ELSE remark END "
                              "WHERE (intno=?1)").arg(documents::checkedName(column))) {}

// Only the post is checked. The inner join on out_wdetail drops lines whose djh names no issue
// line. Each remaining line is judged against the header's customerintno, and the statement is
// reset before the throw.
void IssueLineCredit::checkDocument(documents::EffectContext& ctx) const {
    if (ctx.direction != documents::Direction::Post) return;
    // Every line naming an issue line, with that line's document.
    kit::db::Statement& q = ctx.sql.query(
        QStringLiteral("SELECT d.intno, h.customerintno, h.pass, h.cancel FROM %1 l JOIN out_wdetail d ON d.rowid=(SELECT rowid "
                       "FROM out_wdetail WHERE intno=l.djh ORDER BY rowid LIMIT 1) LEFT JOIN out_wlist h ON h.rowid=(SELECT rowid "
                       "FROM out_wlist WHERE intno=d.mainintno ORDER BY rowid LIMIT 1) WHERE l.mainintno=:k AND l.djh<>'' ORDER BY l.rowid")
            .arg(documents::checkedName(ctx.family.lineTable)),
        {{QStringLiteral("k"), ctx.header.intno}});
    while (q.step()) {
        IssueLine l;
        l.intno = q.value(0).toString();
        l.processor = q.value(1).toString();
        l.posted = q.value(2).toInt() != 0;
        l.reversed = q.value(3).toInt() != 0;
        if (const QString r = settleRefusal(l, ctx.header.customerintno, true); !r.isEmpty()) {
            q.reset();
            throw Refusal(r);
        }
    }
}

void IssueLineCredit::applyLine(documents::EffectContext& ctx, const documents::Line& line) const {
    // A djh that is not blank but matches no out_wdetail row leaves the UPDATE with no rows to
    // change.
    if (line.djh.trimmed().isEmpty()) return;   // a djh that names no issue line changes nothing
    const bool post = ctx.direction == documents::Direction::Post;
    // The reversal statement has no ?3, so only the post binds the mark.
    kit::db::Statement& credit = ctx.sql.prepared(post ? post_ : reverse_);
    credit.bindText(0, line.djh);
    credit.bindDouble(1, line.sl);
    if (post) credit.bindText(2, settledText());
    credit.run();
}

// Refuses on the first line by rowid with any sl_j or js, naming its intno; with no such row the
// scalar is invalid and nothing is thrown.
void refuseSettledIssue(kit::db::Connection& con, const QString& key) {
    const QVariant settled = con.scalar(QStringLiteral("SELECT intno FROM out_wdetail WHERE mainintno=:p1 AND (sl_j<>0 OR js<>0) "
                                                       "ORDER BY rowid LIMIT 1"),
                                        {{QStringLiteral("p1"), key}});
    if (settled.isValid())
        throw Refusal(S("领料流水号") + settled.toString() + S("已有回收或报废数量,请先冲数其回收单或报废单！"));
}

} // namespace outsourcing
