#include "documents/engine/DocumentService.h"

#include "documents/engine/DocumentEvents.h"
#include "documents/engine/Numbers.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Dataset.h"
#include "kit/db/RowIds.h"
#include "kit/db/Transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace documents {

namespace {
using kit::db::Params;

QString S(const char* s) { return QString::fromUtf8(s); }

void updateLine(Statements& sql, const QString& table, const Line& l) {
    updateRow(sql, table, l.rowid,
              {{QStringLiteral("sl"), l.sl}, {QStringLiteral("amount"), l.amount}, {QStringLiteral("rest"), l.rest},
               {QStringLiteral("bankid"), l.bankid}});
}

QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

bool lineChanged(const Line& a, const Line& b) {
    return a.sl != b.sl || a.amount != b.amount || a.rest != b.rest || a.bankid != b.bankid;
}
} // namespace

QString DocumentService::postedText() { return S("该单据已过帐,不能再过帐！"); }
QString DocumentService::reversedText() { return S("该单据已冲数,不能再冲数！"); }
QString DocumentService::noLineText() { return S("明细表中的没有记录,请先按新增！"); }
QString DocumentService::carriedText() { return S("明细表中的第一行为上期结转行,不能删除或修改"); }
QString DocumentService::noRightText() { return S("该用户无权使用此功能！"); }
QString DocumentService::goneText() { return S("该单据已被其他工作站作废或删除,不能再修改。\n本窗口将关闭。"); }

// ---------------------------------------------------------------- refresh formula

Computed computeRefresh(const Family& family, const Header& header, const QVector<Line>& lines,
                        const std::optional<Partner>& partner, const HeaderInput& in) {
    Computed c{header, lines, false};
    if (lines.isEmpty()) return c;
    c.recomputed = true;
    Header& h = c.header;
    if (partner) {
        h.customerintno = partner->id;
        h.tel = partner->tel;
        if (family.partner.readsBalance) {
            h.balance = partner->balance;
            c.lines[0].rest = partner->balance;
        }
    }
    double running = c.lines[0].rest;
    double sl = 0, ss = 0, js = 0, amount = 0, deduck = 0, pay = 0;
    for (Line& l : c.lines) {
        switch (family.lineRule) {
        case LineRule::WeightPriced:
            if (l.ss != 0 && l.sl_s != 0) {
                l.sl = l.ss * l.sl_s;
                l.amount = l.ss * l.dj_n;
            } else {
                l.amount = l.sl * l.dj_n;
            }
            break;
        case LineRule::WeightQuantity:
            if (l.ss != 0 && l.sl_s != 0) l.sl = l.ss * l.sl_s;
            break;
        case LineRule::Cartons: l.sl = l.js * l.sl_j; break;
        case LineRule::None: break;
        }
        sl += l.sl;
        ss += l.ss;
        js += l.js;
        amount += l.amount;
        deduck += l.deduck;
        pay += l.pay;
        if (family.money.running != Running::None) {
            running += family.money.running == Running::Up ? l.amount - l.deduck - l.pay : -(l.amount + l.deduck + l.pay);
            l.rest = running;
        }
        if (family.money.account) l.bankid = in.account;
    }
    h.customerintno = in.partnerCode;
    h.customerid = in.partnerCode;
    h.customername = in.partnerName;
    h.persondeal = in.contact;
    if (in.date.isValid()) h.billdate = in.date;
    h.remark = in.remark;
    h.employeename = in.employee;
    switch (family.warehouse.rule) {
    case WarehouseRule::LastLine: h.storename = c.lines.last().djh; break;
    case WarehouseRule::Combo:
    case WarehouseRule::FreeText: h.storename = in.warehouse; break;
    case WarehouseRule::None: break;
    }
    if (family.money.account) h.bankid = in.account;
    if (!family.status.caption.isEmpty()) h.djh = in.status;
    h.hjsl = sl;
    h.hjss = ss;
    switch (family.lineRule) {
    case LineRule::WeightPriced:
        h.amount = amount;
        if (family.money.running != Running::None) {
            h.deduck = deduck;
            h.pay = pay;
            h.rest = running;
            h.hjjs = 0;
        } else {
            h.deduck = 0;
            h.rest = 0;
        }
        break;
    case LineRule::WeightQuantity:
    case LineRule::Cartons:
    case LineRule::None:
        h.amount = 0;
        h.deduck = 0;
        h.rest = c.lines[0].rest;
        if (family.lineRule == LineRule::Cartons) h.hjjs = js;
        break;
    }
    return c;
}

// ---------------------------------------------------------------- service

DocumentService::DocumentService(kit::db::Connection& con, const Family& family, Operator op)
    : con_(con), family_(family), op_(std::move(op)) {
    family_.validate();
}

std::optional<Header> DocumentService::header(const QString& key) const { return readHeader(con_, family_.headerTable, key); }

QVector<Line> DocumentService::lines(const QString& key) const { return readLines(con_, family_.lineTable, key); }

std::optional<Partner> DocumentService::lookupPartner(const QString& code) const {
    if (family_.partner.table.isEmpty()) return std::nullopt;
    return findPartner(con_, family_.partner.table, code, family_.partner.readsBalance);
}

RightsInput DocumentService::rights() const { return readRights(con_, op_); }
EntryAccess DocumentService::entryAccess() const { return documents::entryAccess(family_, rights()); }
ViewerAccess DocumentService::viewerAccess() const { return documents::viewerAccess(family_, rights()); }

std::optional<Header> DocumentService::open(const QString& key) {
    auto h = header(key);
    if (h) opened_ = Opened{key, h->rowid, *h, {}};
    else opened_.reset();
    if (h) opened_->extra = extraNow(key);
    return h;
}

Header DocumentService::requireHeader(const QString& key) const {
    if (opened_ && opened_->key == key) {
        // The very header the form opened: a new document that took its number is another one.
        auto h = readHeaderAt(con_, family_.headerTable, opened_->rowid);
        if (!h || h->intno != key) throw DocumentGone(goneText());
        return *h;
    }
    auto h = header(key);
    if (!h) throw Refusal(S("查无单据不能进入明细表!"));
    return *h;
}

// The columns the form's header boxes write (refresh, leave, post, the partner lookup).
void DocumentService::requireAsShown(const Header& now) const {
    if (!opened_ || opened_->key != now.intno || opened_->rowid != now.rowid) return;
    const Header& was = opened_->shown;
    bool same = now.customerintno == was.customerintno && now.customerid == was.customerid &&
                now.customername == was.customername && now.persondeal == was.persondeal && now.billdate == was.billdate &&
                now.remark == was.remark && now.employeename == was.employeename;
    if (family_.warehouse.rule == WarehouseRule::Combo || family_.warehouse.rule == WarehouseRule::FreeText)
        same = same && now.storename == was.storename;
    if (family_.money.account) same = same && now.bankid == was.bankid;
    if (!family_.status.caption.isEmpty()) same = same && now.djh == was.djh;
    same = same && extraNow(now.intno) == opened_->extra;
    if (!same) throw kit::db::StaleRowError(kit::db::StaleRowError::postText());
}

void DocumentService::noteShown(const QString& key) {
    if (!opened_ || opened_->key != key) return;
    if (auto h = readHeaderAt(con_, family_.headerTable, opened_->rowid)) {
        opened_->shown = *h;
        opened_->extra = extraNow(key);
    }
}

QVariantMap DocumentService::extraNow(const QString& key) const {
    QVariantMap m;
    if (!opened_ || opened_->key != key) return m;
    QStringList cols;
    for (const ExtraBox& b : family_.form.extraBoxes)
        if (b.written) cols << checkedName(b.field);
    if (cols.isEmpty()) return m;
    kit::db::Statement q(con_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=:r").arg(cols.join(QLatin1String(", ")), family_.headerTable));
    q.bind({{QStringLiteral("r"), opened_->rowid}});
    if (q.step())
        for (int i = 0; i < cols.size(); ++i) m.insert(cols[i], q.value(i));
    q.reset();
    return m;
}

void DocumentService::requireUnposted(const Header& h) const {
    if (h.pass) throw Refusal(postedText());
}

void DocumentService::requireAccess(bool allowed) const {
    if (!allowed) throw Refusal(noRightText());
}

Line DocumentService::requireLine(const QString& key, const QString& lineNo) const {
    for (const Line& l : lines(key))
        if (l.intno == lineNo) return l;
    throw Refusal(noLineText());
}

void DocumentService::notify(const QString& key) const { DocumentEvents::instance().notify(family_.headerTable, key); }

QString DocumentService::create(const QDate& today, bool assembly) {
    kit::db::Transaction tx(con_);
    Statements sql(con_);
    const QString counter = family_.numbers == NumberStyle::Highest ? family_.headerTable : family_.counterRow;
    const QString key = takeNumber(con_, counter, family_.numbers, today);
    const qint64 rowid = insertRow(sql, family_.headerTable,
                                   {{QStringLiteral("intno"), key}, {QStringLiteral("billdate"), today}, {QStringLiteral("pass"), false},
                                    {QStringLiteral("storename"), family_.warehouse.preset}, {QStringLiteral("djh"), family_.status.preset}},
                                   kit::db::freshRowid(con_, family_.headerTable));
    if (family_.carriedForward)
        insertRow(sql, family_.lineTable,
                  {{QStringLiteral("intno"), nextLineNumber(con_, family_.lineTable)}, {QStringLiteral("mainintno"), key},
                   {QStringLiteral("spmc"), carriedForwardText()}},
                  kit::db::freshRowid(con_, family_.lineTable));
    insertRow(sql, family_.lineTable,
              {{QStringLiteral("intno"), nextLineNumber(con_, family_.lineTable)}, {QStringLiteral("mainintno"), key},
               {QStringLiteral("tvunion"), assembly && family_.assemblyMark ? QStringLiteral("T") : QString()}},
              kit::db::freshRowid(con_, family_.lineTable));
    opened_ = Opened{key, rowid, {}, {}};
    noteShown(key);
    tx.commit();
    notify(key);
    return key;
}

std::optional<Partner> DocumentService::applyPartner(const QString& key, const QString& code) {
    kit::db::Transaction tx(con_);
    const Header h = requireHeader(key);
    requireUnposted(h);
    auto p = lookupPartner(code);
    if (!p) return std::nullopt;
    requireAsShown(h);
    Statements sql(con_);
    Values v{{QStringLiteral("customerintno"), p->id}, {QStringLiteral("tel"), p->tel}};
    if (family_.partner.readsBalance) v.append({QStringLiteral("balance"), p->balance});
    updateRow(sql, family_.headerTable, h.rowid, v);
    if (family_.partner.readsBalance) {
        const QVector<Line> ls = lines(key);
        if (!ls.isEmpty()) updateRow(sql, family_.lineTable, ls.first().rowid, {{QStringLiteral("rest"), p->balance}});
    }
    noteShown(key);
    tx.commit();
    notify(key);
    return p;
}

QVariantMap DocumentService::headerValues(const QString& key, const QStringList& columns) const {
    QVariantMap m;
    if (columns.isEmpty()) return m;
    QStringList cols;
    for (const QString& c : columns) cols << checkedName(c);
    QSqlQuery q = con_.exec(QStringLiteral("SELECT %1 FROM %2 WHERE intno=:k ORDER BY rowid LIMIT 1")
                                .arg(cols.join(QLatin1String(", ")), family_.headerTable),
                            {{QStringLiteral("k"), key}});
    if (q.next())
        for (int i = 0; i < cols.size(); ++i) m.insert(cols[i], q.value(i));
    return m;
}

// The values of the family's own boxes that refresh and leave write; a column that is not
// one of those boxes is not written.
Values DocumentService::extraValues(const HeaderInput& in) const {
    Values v;
    for (const auto& [field, value] : in.extra)
        for (const ExtraBox& b : family_.form.extraBoxes)
            if (b.written && b.field == field) v.append({checkedName(field), value});
    return v;
}

namespace {
// Values with `more` written over the columns they share.
Values merged(Values v, const Values& more) {
    for (const auto& m : more) {
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == m.first; });
        if (it != v.end()) it->second = m.second;
        else v.append(m);
    }
    return v;
}
} // namespace

void DocumentService::writeComputed(const Header& before, const QVector<Line>& linesBefore, const Computed& c, Statements& sql,
                                    const Values& extra) {
    if (!c.recomputed) return;
    for (int i = 0; i < c.lines.size(); ++i)
        if (lineChanged(c.lines[i], linesBefore[i])) updateLine(sql, family_.lineTable, c.lines[i]);
    const Header& h = c.header;
    updateRow(sql, family_.headerTable, before.rowid,
              merged({{QStringLiteral("customerintno"), h.customerintno}, {QStringLiteral("customerid"), h.customerid},
               {QStringLiteral("customername"), h.customername},   {QStringLiteral("tel"), h.tel},
               {QStringLiteral("persondeal"), h.persondeal},       {QStringLiteral("billdate"), dateValue(h.billdate)},
               {QStringLiteral("remark"), h.remark},               {QStringLiteral("employeename"), h.employeename},
               {QStringLiteral("storename"), h.storename},         {QStringLiteral("bankid"), h.bankid},
               {QStringLiteral("djh"), h.djh},                     {QStringLiteral("balance"), h.balance},
               {QStringLiteral("amount"), h.amount},               {QStringLiteral("deduck"), h.deduck},
               {QStringLiteral("pay"), h.pay},                     {QStringLiteral("rest"), h.rest},
               {QStringLiteral("hjsl"), h.hjsl},                   {QStringLiteral("hjss"), h.hjss},
               {QStringLiteral("hjjs"), h.hjjs}}, extra));
}

Header DocumentService::refresh(const QString& key, const HeaderInput& in) {
    kit::db::Transaction tx(con_);
    const Header h = requireHeader(key);
    requireUnposted(h);
    const QVector<Line> ls = lines(key);
    const Computed c = computeRefresh(family_, h, ls, lookupPartner(in.partnerCode), in);
    if (c.recomputed) requireAsShown(h);
    Statements sql(con_);
    writeComputed(h, ls, c, sql, extraValues(in));
    noteShown(key);
    tx.commit();
    if (c.recomputed) notify(key);
    return c.header;
}

QString DocumentService::addLine(const QString& key, bool assembly) {
    kit::db::Transaction tx(con_);
    requireAccess(entryAccess().changeLines);
    requireUnposted(requireHeader(key));
    const QString no = nextLineNumber(con_, family_.lineTable);
    Statements sql(con_);
    insertRow(sql, family_.lineTable,
              {{QStringLiteral("intno"), no}, {QStringLiteral("mainintno"), key},
               {QStringLiteral("tvunion"), assembly && family_.assemblyMark ? QStringLiteral("T") : QString()}},
              kit::db::freshRowid(con_, family_.lineTable));
    tx.commit();
    return no;
}

void DocumentService::deleteLine(const QString& key, const QString& lineNo) {
    kit::db::Transaction tx(con_);
    requireAccess(entryAccess().changeLines);
    requireUnposted(requireHeader(key));
    const Line l = requireLine(key, lineNo);
    if (l.carriedForward()) throw Refusal(carriedText());
    if (family_.guards.deleteLine) family_.guards.deleteLine(con_, lineNo);
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE rowid=:r").arg(family_.lineTable), {{QStringLiteral("r"), l.rowid}});
    tx.commit();
}

void DocumentService::enterItem(const QString& key, const QString& lineNo, const QString& code) {
    kit::db::Transaction tx(con_);
    requireUnposted(requireHeader(key));
    const Line l = requireLine(key, lineNo);
    if (l.carriedForward()) throw Refusal(noLineText());
    const bool material = family_.item.kind == ItemKind::Material;
    if (!material && family_.item.kind != ItemKind::Product) throw Refusal(family_.item.notFound);
    QSqlQuery q = con_.exec(material ? QStringLiteral("SELECT intno, id, name, spec, unit, storename, quantityp, price "
                                                      "FROM material WHERE id=:p1 ORDER BY rowid")
                                     : QStringLiteral("SELECT intno, sphh, spmc, sl_sw, dj_j, dj_w FROM product "
                                                      "WHERE sphh=:p1 ORDER BY rowid"),
                            {{QStringLiteral("p1"), code}});
    bool found = false;
    while (!found && q.next()) found = q.value(1).toString() == code;
    if (!found) throw Refusal(family_.item.notFound);
    Statements sql(con_);
    if (material)
        updateRow(sql, family_.lineTable, l.rowid,
                  {{QStringLiteral("spintno"), q.value(0)}, {QStringLiteral("sphh"), q.value(1)}, {QStringLiteral("spmc"), q.value(2)},
                   {QStringLiteral("spec"), q.value(3)}, {QStringLiteral("unit"), q.value(4)}, {QStringLiteral("djh"), q.value(5)},
                   {QStringLiteral("sl_s"), q.value(6).toDouble()}, {QStringLiteral("dj_n"), q.value(7).toDouble()},
                   {QStringLiteral("ss"), 0.0}, {QStringLiteral("js"), 0.0}, {QStringLiteral("sl"), 1.0}});
    else
        updateRow(sql, family_.lineTable, l.rowid,
                  {{QStringLiteral("spintno"), q.value(0)}, {QStringLiteral("sphh"), q.value(1)}, {QStringLiteral("spmc"), q.value(2)},
                   {QStringLiteral("sl_j"), q.value(3).toDouble()}, {QStringLiteral("dj_w"), q.value(4).toDouble()},
                   {QStringLiteral("dj_n"), q.value(5).toDouble()}, {QStringLiteral("ss"), 0.0}, {QStringLiteral("js"), 1.0},
                   {QStringLiteral("sl"), 0.0}});
    tx.commit();
}

int DocumentService::copyHistory(const QString& key, const QString& lineNo, const QString& source) {
    if (!family_.history.enabled) return 0;
    kit::db::Transaction tx(con_);
    requireUnposted(requireHeader(key));
    const Line target = requireLine(key, lineNo);
    if (target.carriedForward()) throw Refusal(noLineText());
    QStringList cols;
    for (const QString& c : family_.history.columns) cols << checkedName(c);
    QSqlQuery q = con_.exec(QStringLiteral("SELECT %1 FROM %2 WHERE (trim(spmc)<>:cf) and (mainintno=:p1) ORDER BY rowid")
                                .arg(cols.join(QLatin1String(", ")), family_.lineTable),
                            {{QStringLiteral("cf"), carriedForwardText()}, {QStringLiteral("p1"), source}});
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> r;
        for (int i = 0; i < cols.size(); ++i) r << q.value(i);
        rows << r;
    }
    if (rows.isEmpty()) throw Refusal(S("查无该历史单号！"));
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral("=:") + c;
    for (auto it = family_.history.zeroes.begin(); it != family_.history.zeroes.end(); ++it)
        sets << checkedName(it.key()) + QStringLiteral("=:z_") + it.key();
    auto params = [&](const QVector<QVariant>& r) {
        Params p;
        for (int i = 0; i < cols.size(); ++i) p.insert(cols[i], r[i]);
        for (auto it = family_.history.zeroes.begin(); it != family_.history.zeroes.end(); ++it)
            p.insert(QStringLiteral("z_") + it.key(), it.value());
        return p;
    };
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=:rowid_").arg(family_.lineTable, sets.join(QLatin1String(", ")));
    for (int i = 0; i < rows.size(); ++i) {
        Params p = params(rows[i]);
        if (i == 0) {
            p.insert(QStringLiteral("rowid_"), target.rowid);
        } else {
            Statements sql(con_);
            p.insert(QStringLiteral("rowid_"), insertRow(sql, family_.lineTable,
                                                         {{QStringLiteral("intno"), nextLineNumber(con_, family_.lineTable)},
                                                          {QStringLiteral("mainintno"), key}},
                                                         kit::db::freshRowid(con_, family_.lineTable)));
        }
        con_.execCount(update, p);
    }
    tx.commit();
    return rows.size();
}

void DocumentService::voidDocument(const QString& key, bool isNew) {
    kit::db::Transaction tx(con_);
    requireAccess(entryAccess().changeLines);
    const Header h = requireHeader(key);
    requireUnposted(h);
    if (family_.guards.voidDocument) family_.guards.voidDocument(con_, key);
    kit::db::rememberRowid(con_, family_.headerTable, h.rowid);
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE rowid=:r").arg(family_.headerTable), {{QStringLiteral("r"), h.rowid}});
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE (mainintno=:p1)").arg(family_.lineTable), {{QStringLiteral("p1"), key}});
    if (isNew && family_.numbers != NumberStyle::Highest) giveBackNumber(con_, family_.counterRow, family_.numbers, key);
    tx.commit();
    notify(key);
}

bool DocumentService::leave(const QString& key, const HeaderInput& in) {
    kit::db::Transaction tx(con_);
    std::optional<Header> h;
    if (opened_ && opened_->key == key) h = requireHeader(key);   // a document gone meanwhile is refused
    else h = header(key);
    if (!h) return false;
    if (h->pass) return true;   // posted meanwhile at another workstation: nothing of this form is written
    const int n = con_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE mainintno=:k").arg(family_.lineTable),
                              {{QStringLiteral("k"), key}}).toInt();
    if (n == 0 && family_.leaveDeletesEmpty) {
        kit::db::rememberRowid(con_, family_.headerTable, h->rowid);
        con_.execCount(QStringLiteral("DELETE FROM %1 WHERE rowid=:r").arg(family_.headerTable), {{QStringLiteral("r"), h->rowid}});
        tx.commit();
        notify(key);
        return false;
    }
    if (n == 0) return true;   // a document kept without lines is left as it stands
    Statements sql(con_);
    Values v{{QStringLiteral("customerintno"), in.partnerCode}, {QStringLiteral("customerid"), in.partnerCode},
             {QStringLiteral("customername"), in.partnerName},  {QStringLiteral("persondeal"), in.contact},
             {QStringLiteral("billdate"), in.date.isValid() ? QVariant(in.date) : dateValue(h->billdate)},
             {QStringLiteral("remark"), in.remark},             {QStringLiteral("employeename"), in.employee}};
    if (family_.warehouse.rule != WarehouseRule::None) v.append({QStringLiteral("storename"), in.warehouse});
    if (family_.money.account) v.append({QStringLiteral("bankid"), in.account});
    if (!family_.status.caption.isEmpty()) v.append({QStringLiteral("djh"), in.status});
    requireAsShown(*h);
    updateRow(sql, family_.headerTable, h->rowid, merged(v, extraValues(in)));
    noteShown(key);
    tx.commit();
    notify(key);
    return true;
}

void DocumentService::close(const QString& key) {
    if (!family_.purgeOnClose) return;
    kit::db::Transaction tx(con_);
    if (opened_ && opened_->key == key) {
        // A document gone meanwhile: its number's lines now belong to another one.
        auto h = readHeaderAt(con_, family_.headerTable, opened_->rowid);
        if (!h || h->intno != key) return;
    }
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE mainintno=:k AND (spmc='' OR intno='')").arg(family_.lineTable),
              {{QStringLiteral("k"), key}});
    tx.commit();
}

} // namespace documents
