// Post and reversal of a document: the checks in the family frame's order, then one write
// transaction that checks the state again with a conditional update, applies the family's
// effects and stamps the lines. A failure anywhere rolls everything back.
#include "app/core/WarehouseRights.h"
#include "documents/engine/DocumentEvents.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/Moves.h"
#include "documents/engine/Refusal.h"
#include "documents/engine/StockMovement.h"
#include "kit/db/Transaction.h"

#include <QSet>

namespace documents {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

std::optional<double> itemStock(Statements& sql, ItemKind kind, const QString& spintno) {
    switch (kind) {
    case ItemKind::Material: return materialStock(sql, spintno);
    case ItemKind::Product: return productStock(sql, spintno);
    case ItemKind::Account:
    case ItemKind::None: return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

void DocumentService::checkWarehouses(const Header& h, const QVector<Line>& lines) const {
    if (family_.warehouse.rule == WarehouseRule::None) return;
    // Every warehouse the document moves: the header's and, where lines carry one, each line's.
    QStringList names{h.storename.trimmed()};
    auto add = [&names](const QString& name) {
        const QString w = name.trimmed();
        if (!w.isEmpty() && !names.contains(w)) names << w;
    };
    if (family_.warehouse.linesFromMaterial) {
        // The warehouse of each line's material (its first row), read in one statement.
        Statements sql(con_);
        kit::db::Statement& q = sql.query(QStringLiteral("SELECT DISTINCT (SELECT storename FROM material WHERE intno=l.spintno "
                                                         "ORDER BY rowid LIMIT 1) FROM %1 l WHERE l.mainintno=:p1 AND l.spintno<>''")
                                              .arg(family_.lineTable),
                                          {{QStringLiteral("p1"), h.intno}});
        while (q.step()) add(q.value(0).toString());
    } else if (family_.warehouse.linesCarryWarehouse) {
        for (const Line& l : lines) add(l.djh);
    }
    for (const QString& w : names)
        if (!app::warehouseAllowed(con_, op_.no, w)) throw Refusal(app::warehouseRefusal());
}

QStringList DocumentService::stockQuestions(const QVector<Line>& lines, bool post, Statements& sql) const {
    const Shortfall mode = post ? family_.stock.onPost : family_.stock.onReverse;
    const bool takesOut = post ? family_.postTakesStock() : family_.reverseTakesStock();
    QStringList questions;
    if (!takesOut || mode == Shortfall::None) return questions;
    for (const Line& l : lines) {
        if (l.spintno.isEmpty()) continue;
        const std::optional<double> stock = itemStock(sql, family_.item.kind, l.spintno);
        if (!stock || *stock >= l.sl) continue;
        if (mode == Shortfall::Refuse)
            throw Refusal(l.spmc.trimmed() + (post ? family_.stock.refusePostSuffix : family_.stock.refuseReverseSuffix));
        questions << (post ? S("库存不足,是否要过帐?") : S("库存不足,是否要冲数?"));
    }
    return questions;
}

void DocumentService::checkPostStart(const QString& key, const HeaderInput& in) const {
    const Header h = requireHeader(key);
    requireAccess(entryAccess().post);
    if (h.pass) throw DocumentPosted(postedText());
    const QString code = in.partnerCode.trimmed();
    if (!family_.partner.table.isEmpty() && (code.isEmpty() || (!family_.partner.noneCode.isEmpty() && code == family_.partner.noneCode)))
        throw Refusal(family_.partner.postEmpty);
    if (family_.warehouse.rule != WarehouseRule::None && family_.warehouse.required && in.warehouse.trimmed().isEmpty())
        throw Refusal(S("没有选取仓库名,不能过帐！"));
    if (!family_.status.emptyText.isEmpty() && in.status.trimmed().isEmpty()) throw Refusal(family_.status.emptyText);
}

QStringList DocumentService::checkPost(const QString& key, const HeaderInput& in) const {
    checkPostStart(key, in);
    if (family_.guards.post) family_.guards.post(con_, key);
    const Header h = requireHeader(key);
    const Computed c = computeRefresh(family_, h, lines(key), lookupPartner(in.partnerCode), in);
    checkWarehouses(c.header, c.lines);
    Statements sql(con_);
    return stockQuestions(c.lines, true, sql);
}

void DocumentService::post(const QString& key, const HeaderInput& in) {
    kit::db::Transaction tx(con_);
    checkPostStart(key, in);
    const Header before = requireHeader(key);

    // The refresh, on the partner's row as it stands inside this transaction: the balance the
    // document starts from and every running balance are the ones now in the file.
    const QVector<Line> linesBefore = lines(key);
    const std::optional<Partner> partner = lookupPartner(in.partnerCode);
    Computed c = family_.refreshes ? computeRefresh(family_, before, linesBefore, partner, in)
                                   : Computed{before, linesBefore, false};
    requireAsShown(before, &in);
    Statements sql(con_);
    writeComputed(before, linesBefore, c, sql, extraValues(in));
    if (!family_.refreshes && partner) {
        // Without a refresh the post takes the partner as its lookup does.
        c.header.customerintno = partner->id;
        c.header.tel = partner->tel;
        updateRow(sql, family_.headerTable, before.rowid,
                  {{QStringLiteral("customerintno"), partner->id}, {QStringLiteral("tel"), partner->tel}});
    }
    const Header& h = c.header;

    checkWarehouses(h, c.lines);
    if (family_.stock.onPost == Shortfall::Refuse) stockQuestions(c.lines, true, sql);
    if (!family_.partner.table.isEmpty() && !partner) throw Refusal(family_.partner.postMissing);
    if (family_.money.account && !findPartner(con_, QStringLiteral("bank"), in.account, false))
        throw Refusal(family_.money.postMissing);
    if (family_.guards.post) family_.guards.post(con_, key);
    if (family_.guards.postLines) family_.guards.postLines(c.lines);
    EffectContext ctx{sql, family_, h, partner ? &*partner : nullptr, Direction::Post};
    for (const auto& e : family_.effects) e->checkDocument(ctx);
    for (const Line& l : c.lines)
        for (const auto& e : family_.effects) e->checkLine(ctx, l);

    if (con_.execCount(QStringLiteral("UPDATE %1 SET pass=1 WHERE rowid=:r AND pass=0").arg(family_.headerTable),
                       {{QStringLiteral("r"), h.rowid}}) != 1)
        throw DocumentPosted(postedText());

    for (const auto& e : family_.effects) e->applyHeader(ctx);

    // Without a refresh the header's columns go into the lines here, as the header now stands.
    if (!family_.refreshes && !family_.headerIntoLines.isEmpty()) {
        QStringList from;
        for (const auto& s : family_.headerIntoLines) from << s.second;
        const QVariantMap v = headerValues(key, from);
        Values header;
        for (const QString& column : from) header.append({column, v.value(column)});
        copyIntoLines(sql, key, header);
    }
    // Every line of the document takes the same stamp: one statement for all of them.
    Values stamp{{QStringLiteral("billdate"), h.billdate.isValid() ? QVariant(h.billdate) : QVariant()},
                 {QStringLiteral("customerintno"), h.customerintno},
                 {QStringLiteral("customername"), h.customername}};
    if (!family_.typeCode.isEmpty())
        stamp << qMakePair(QStringLiteral("billtype"), QVariant(family_.typeCode)) << qMakePair(QStringLiteral("billname"), QVariant(family_.typeName));
    if (family_.lineDjhFromHeader) stamp << qMakePair(QStringLiteral("djh"), QVariant(h.djh));
    if (!family_.currency.caption.isEmpty()) stamp << qMakePair(QStringLiteral("hbzl"), QVariant(h.hbzl));
    if (!family_.lineName.isEmpty()) stamp << qMakePair(QStringLiteral("spmc"), QVariant(family_.lineName));
    stamp << qMakePair(QStringLiteral("pass"), QVariant(true));
    kit::db::Params stampParams{{QStringLiteral("k"), key}};
    sql.count(QStringLiteral("UPDATE %1 SET %2 WHERE mainintno=:k")
                  .arg(family_.lineTable, assignments(sql, family_.lineTable, stamp, &stampParams)),
              stampParams);
    // The header and lines as the effects take them: what the reversal will undo.
    recordPosted(sql, family_.headerTable, family_.lineTable, h.rowid, key);
    for (Line l : c.lines) {
        l.billdate = h.billdate;
        l.customerintno = h.customerintno;
        l.customername = h.customername;
        l.billtype = family_.typeCode;
        l.billname = family_.typeName;
        if (family_.lineDjhFromHeader) l.djh = h.djh;
        if (!family_.currency.caption.isEmpty()) l.hbzl = h.hbzl;
        if (!family_.lineName.isEmpty()) l.spmc = family_.lineName;
        l.pass = true;
        for (const auto& e : family_.effects) e->applyLine(ctx, l);
    }
    if (family_.purgeOnPost &&
        con_.execCount(QStringLiteral("DELETE FROM %1 WHERE mainintno=:k AND %2").arg(family_.lineTable, purgeCondition(family_, false)),
                       {{QStringLiteral("k"), key}}) > 0)
        forgetPurgedLines(sql, family_.headerTable, family_.lineTable, h.rowid);
    tx.commit();
    notify(key);
}

PostedDocument DocumentService::postedDocument(const Header& now, bool withLines) const {
    if (std::optional<PostedDocument> d = recordedPost(con_, family_.headerTable, now.rowid, withLines)) return *d;
    // Posted before posts kept their record: the document as it now stands.
    return {now, withLines ? lines(now.intno) : QVector<Line>()};
}

void DocumentService::checkReverseRight(const QString& key) const {
    const Header now = requireHeader(key);
    requireAccess(viewerAccess().reverse);
    // The lines are read only where they name warehouses of their own.
    const PostedDocument d = postedDocument(now, family_.warehouse.linesCarryWarehouse);
    checkWarehouses(d.header, d.lines);
}

QStringList DocumentService::checkReverse(const QString& key) const {
    const Header now = requireHeader(key);
    if (now.cancel) throw Refusal(reversedText());
    if (family_.guards.reverse) family_.guards.reverse(con_, key);
    const bool asks = family_.reverseTakesStock() && family_.stock.onReverse != Shortfall::None;
    const PostedDocument d = postedDocument(now, asks);
    if (!family_.partner.reverseEmpty.isEmpty() && (now.customerintno.trimmed().isEmpty() || d.header.customerintno.trimmed().isEmpty()))
        throw Refusal(family_.partner.reverseEmpty);
    if (!asks) return {};
    Statements sql(con_);
    return stockQuestions(d.lines, false, sql);
}

void DocumentService::reverse(const QString& key) {
    kit::db::Transaction tx(con_);
    const Header now = requireHeader(key);
    requireAccess(viewerAccess().reverse);
    // What the post applied, whatever the document's rows hold now.
    const PostedDocument posted = postedDocument(now, true);
    const Header& h = posted.header;
    const QVector<Line>& ls = posted.lines;
    checkWarehouses(h, ls);
    if (now.cancel) throw Refusal(reversedText());
    if (!now.pass) throw Refusal(S("该单据未过帐,不能冲数！"));
    if (family_.guards.reverse) family_.guards.reverse(con_, key);
    Statements sql(con_);
    if (family_.stock.onReverse == Shortfall::Refuse) stockQuestions(ls, false, sql);
    // The header's partner and account must be there, as the header now stands and as it was
    // posted (the moves go to the posted ones).
    std::optional<Partner> partner;
    if (!family_.partner.reverseEmpty.isEmpty() && (now.customerintno.trimmed().isEmpty() || h.customerintno.trimmed().isEmpty()))
        throw Refusal(family_.partner.reverseEmpty);
    if (!family_.partner.table.isEmpty()) {
        partner = lookupPartner(h.customerintno);
        if (!partner || (now.customerintno != h.customerintno && !lookupPartner(now.customerintno)))
            throw Refusal(family_.partner.reverseMissing);
    }
    if (family_.money.account && (!findPartner(con_, QStringLiteral("bank"), h.bankid, false) ||
                                  (now.bankid != h.bankid && !findPartner(con_, QStringLiteral("bank"), now.bankid, false))))
        throw Refusal(family_.money.reverseMissing);
    EffectContext ctx{sql, family_, h, partner ? &*partner : nullptr, Direction::Reverse};
    for (const auto& e : family_.effects) e->checkDocument(ctx);
    for (const Line& l : ls)
        for (const auto& e : family_.effects) e->checkLine(ctx, l);

    if (con_.execCount(QStringLiteral("UPDATE %1 SET cancel=1 WHERE rowid=:r AND pass=1 AND cancel=0").arg(family_.headerTable),
                       {{QStringLiteral("r"), now.rowid}}) != 1)
        throw Refusal(reversedText());
    for (const auto& e : family_.effects) e->applyHeader(ctx);
    con_.execCount(QStringLiteral("UPDATE %1 SET cancel=1 WHERE mainintno=:k").arg(family_.lineTable), {{QStringLiteral("k"), key}});
    for (const Line& l : ls) {
        // What the post recorded of this line goes back exactly; the effects then undo what
        // they work out from the line itself.
        undoMoves(sql, family_.lineTable, l.intno);
        for (const auto& e : family_.effects) e->applyLine(ctx, l);
    }
    dropPosted(sql, family_.headerTable, now.rowid);
    tx.commit();
    notify(key);
}

} // namespace documents
