/*
 * Carries out the writes on documents of one family: creating a document with a number, applying a
 * partner, recomputing lines and totals, adding, filling and deleting lines, saving the record
 * form, leaving, voiding, and purging on close. Commands open a transaction, reread the header
 * through requireHeader, refuse posted documents, and write; most then call noteShown and announce
 * the change through DocumentEvents after the commit. opened_ keeps the key, rowid and shown
 * header values of the document the form opened, so later commands can detect a deleted or
 * renumbered header (DocumentGone) and header columns changed elsewhere (StaleRowError).
 * computeRefresh reads no tables: it applies the family's line rule and running balance to copies
 * of the rows.
 */
#include "documents/engine/DocumentService.h"

#include "documents/engine/DocumentEvents.h"
#include "documents/engine/Numbers.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Dataset.h"
#include "kit/db/RowIds.h"
#include "kit/db/Transaction.h"

#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace documents {

namespace {
using kit::db::Params;

// Builds a QString from a UTF-8 literal, for the fixed message texts below.
QString S(const char* s) { return QString::fromUtf8(s); }

// Writes the figures a refresh computes into the lines that changed: one statement, made once
// of the columns the table has and bound by position for every line.
void updateLines(Statements& sql, const QString& table, const QVector<Line>& lines, const QVector<Line>& before) {
    // The enum values index names, so present holds indices into names, and its order gives each
    // placeholder's position.
    enum Column { Sl, Js, Amount, Rest, Bankid, Pay, Hbzl };
    static const char* const names[] = {"sl", "js", "amount", "rest", "bankid", "pay", "hbzl"};
    QVector<int> present;
    QString sets;
    // Each column the table has gets the next placeholder. For example, a table having only sl,
    // amount and rest yields "sl=?1, amount=?2, rest=?3", and the rowid becomes ?4.
    for (int c = Sl; c <= Hbzl; ++c) {
        if (!sql.hasColumn(table, QLatin1String(names[c]))) continue;
        if (!sets.isEmpty()) sets += QLatin1String(", ");
        sets += QStringLiteral("%1=?%2").arg(QLatin1String(names[c])).arg(present.size() + 1);
        present << c;
    }
    // A table with none of these columns gets no update at all.
    if (present.isEmpty()) return;
    const QString text = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3").arg(checkedName(table), sets).arg(present.size() + 1);
    // lines and before are index-aligned, because the computed lines are a copy of the lines read
    // before the refresh.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const Line& b = before[i];
        // Lines whose figures the refresh left unchanged are skipped, so an unchanged document
        // costs no statements.
        if (l.sl == b.sl && l.js == b.js && l.amount == b.amount && l.rest == b.rest && l.bankid == b.bankid && l.pay == b.pay && l.hbzl == b.hbzl)
            continue;
        kit::db::Statement& st = sql.prepared(text);
        // Bind position k fills placeholder ?(k+1), and the rowid at position present.size() fills
        // the last placeholder.
        for (int k = 0; k < present.size(); ++k) {
            switch (present[k]) {
            case Sl: st.bindDouble(k, l.sl); break;
            case Js: st.bindDouble(k, l.js); break;
            case Amount: st.bindDouble(k, l.amount); break;
            case Rest: st.bindDouble(k, l.rest); break;
            case Bankid: st.bindText(k, l.bankid); break;
            case Pay: st.bindDouble(k, l.pay); break;
            case Hbzl: st.bindText(k, l.hbzl); break;
            }
        }
        st.bindInt64(present.size(), l.rowid);
        st.run();
    }
}

// An invalid date is written as a null value.
QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }


} // namespace

QString DocumentService::postedText() { return S("该单据已过帐,不能再过帐！"); }
QString DocumentService::reversedText() { return S("该单据已冲数,不能再冲数！"); }
QString DocumentService::noLineText() { return S("明细表中的没有记录,请先按新增！"); }
QString DocumentService::carriedText() { return S("明细表中的第一行为上期结转行,不能删除或修改"); }
QString DocumentService::noRightText() { return S("该用户无权使用此功能！"); }
QString DocumentService::goneText() { return S("该单据已被其他工作站作废或删除,不能再修改。\n本窗口将关闭。"); }

// Selects the lines to purge: those with an empty name, or, when withoutNumber is set, also those
// with an empty line number. Families with purgeKeepsFigures additionally require amount,
// deduction and payment all to be zero, so lines carrying figures are kept.
QString purgeCondition(const Family& f, bool withoutNumber) {
    QString c = withoutNumber ? QStringLiteral("(spmc='' OR intno='')") : QStringLiteral("spmc=''");
    if (f.purgeKeepsFigures) c += QStringLiteral(" AND amount=0 AND deduck=0 AND pay=0");
    return c;
}

// ---------------------------------------------------------------- refresh formula

Computed computeRefresh(const Family& family, const Header& header, const QVector<Line>& lines,
                        const std::optional<Partner>& partner, const HeaderInput& in) {
    // Works on copies, so the passed header and lines stay unchanged. An empty line list returns
    // them as they are, with recomputed false, so the caller writes nothing.
    Computed c{header, lines, false};
    if (lines.isEmpty()) return c;
    c.recomputed = true;
    Header& h = c.header;
    QString currency = in.currency;
    // A found partner supplies its id and phone. A family that reads balances puts the partner's
    // balance both into the header and into the first line's rest, and a family may also take the
    // currency from the partner.
    if (partner) {
        h.customerintno = partner->id;
        h.tel = partner->tel;
        if (family.partner.readsBalance) {
            h.balance = partner->balance;
            c.lines[0].rest = partner->balance;
        }
        if (family.currency.fromPartner) currency = partner->hbzl;
    }
    // The running balance starts at the header balance or at the first line's rest. Example with
    // Running::Up and a start of 100: a line with amount 50, deduck 5 and pay 10 gets rest
    // 100+50-5-10 = 135.
    double running = family.money.startsAtBalance ? h.balance : c.lines[0].rest;
    double sl = 0, ss = 0, js = 0, amount = 0, deduck = 0, pay = 0;
    for (Line& l : c.lines) {
        // The carried-forward line holds the balance the document starts from; what is typed
        // on it counts nowhere.
        if (l.carriedForward()) continue;
        switch (family.lineRule) {
        case LineRule::MouldPriced:
            // When ss, sl_s and sl_j are all nonzero: js = ss*sl_s, sl = js*sl_j, amount =
            // js*dj_n. For example, ss 2, sl_s 3, sl_j 4 and dj_n 5 give js 6, sl 24 and amount
            // 30. Otherwise the WeightPriced rule applies.
            if (l.ss != 0 && l.sl_s != 0 && l.sl_j != 0) {
                l.js = l.ss * l.sl_s;
                l.sl = l.js * l.sl_j;
                l.amount = l.js * l.dj_n;
                break;
            }
            [[fallthrough]];
        case LineRule::WeightPriced:
            // With ss and sl_s set, sl = ss*sl_s and the price multiplies ss. Without them the
            // price multiplies the typed sl, e.g. sl 10 at dj_n 2.5 gives amount 25.
            if (l.ss != 0 && l.sl_s != 0) {
                l.sl = l.ss * l.sl_s;
                l.amount = l.ss * l.dj_n;
            } else {
                l.amount = l.sl * l.dj_n;
            }
            break;
        case LineRule::WeightQuantity:
            // Only sl is derived here; the header's amount is zeroed further below for this rule.
            if (l.ss != 0 && l.sl_s != 0) l.sl = l.ss * l.sl_s;
            break;
        case LineRule::Cartons: l.sl = l.js * l.sl_j; break;
        case LineRule::PricedCartons:
            l.sl = l.js * l.sl_j;
            l.amount = l.sl * l.dj_n;
            break;
        case LineRule::Priced: l.amount = l.sl * l.dj_n; break;
        // The payment follows from amount and rebate; e.g. amount 200 at rebate 0.05 gives pay 10.
        case LineRule::Rate: l.pay = l.amount * l.rebate; break;
        case LineRule::Typed:
        case LineRule::None: break;
        }
        sl += l.sl;
        ss += l.ss;
        js += l.js;
        amount += l.amount;
        deduck += l.deduck;
        pay += l.pay;
        // Each running mode has its own signs: Settle ignores pay, and Received ignores amount.
        switch (family.money.running) {
        case Running::Up: running += l.amount - l.deduck - l.pay; break;
        case Running::Down: running -= l.amount + l.deduck + l.pay; break;
        case Running::Settle: running -= l.amount + l.deduck; break;
        case Running::Received: running += l.pay - l.deduck; break;
        case Running::None: break;
        }
        // Each counted line gets the balance after itself, so the last counted line holds the
        // closing balance.
        if (family.money.running != Running::None) l.rest = running;
        if (family.money.account) l.bankid = in.account;
        if (family.currency.onLines) l.hbzl = currency;
    }
    // The typed header boxes go into the header after the loop. A date box without a valid date
    // keeps the stored bill date.
    h.customerintno = in.partnerCode;
    h.customerid = in.partnerCode;
    h.customername = in.partnerName;
    h.persondeal = in.contact;
    if (in.date.isValid()) h.billdate = in.date;
    h.remark = in.remark;
    h.employeename = in.employee;
    switch (family.warehouse.rule) {
    // LastLine takes the warehouse from the djh of the last line.
    case WarehouseRule::LastLine: h.storename = c.lines.last().djh; break;
    case WarehouseRule::Combo:
    case WarehouseRule::FreeText: h.storename = in.warehouse; break;
    case WarehouseRule::None: break;
    }
    if (family.money.account) h.bankid = in.account;
    if (!family.status.caption.isEmpty()) h.djh = in.status;
    if (!family.currency.caption.isEmpty()) h.hbzl = currency;
    h.hjsl = sl;
    h.hjss = ss;
    // The line rule decides which totals land in the header. Priced rules write the amount and the
    // running balance. Quantity-only rules zero the money and take the first line's rest as the
    // header rest.
    switch (family.lineRule) {
    case LineRule::MouldPriced:
    case LineRule::WeightPriced:
        h.amount = amount;
        // Weight- and mould-priced families without a running balance keep only the amount. hjjs
        // is set only for MouldPriced and zeroed for WeightPriced.
        if (family.money.running != Running::None) {
            h.deduck = deduck;
            h.pay = pay;
            h.rest = running;
            h.hjjs = family.lineRule == LineRule::MouldPriced ? js : 0;
        } else {
            h.deduck = 0;
            h.rest = 0;
        }
        break;
    case LineRule::Priced:
    case LineRule::PricedCartons:
        h.amount = amount;
        h.deduck = deduck;
        h.pay = pay;
        h.rest = running;
        h.hjjs = js;
        break;
    case LineRule::Typed:
    case LineRule::Rate:
        h.amount = amount;
        h.deduck = deduck;
        if (family.lineRule == LineRule::Rate) h.pay = pay;
        h.rest = running;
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
    // The family description is validated when the service is built, before any command uses it.
    family_.validate();
}

std::optional<Header> DocumentService::header(const QString& key) const { return readHeader(con_, family_.headerTable, key); }

QVector<Line> DocumentService::lines(const QString& key) const { return readLines(con_, family_.lineTable, key); }

std::optional<Partner> DocumentService::lookupPartner(const QString& code) const {
    // A family without a partner table finds no partner, so refresh and the partner lookup then
    // carry no partner data.
    if (family_.partner.table.isEmpty()) return std::nullopt;
    return findPartner(con_, family_.partner.table, code, family_.partner.readsBalance, family_.currency.fromPartner);
}

// Rights are read from the tables on every call, so a change to the operator's row applies from
// the next command.
RightsInput DocumentService::rights() const { return readRights(con_, op_); }
EntryAccess DocumentService::entryAccess() const { return documents::entryAccess(family_, rights()); }
ViewerAccess DocumentService::viewerAccess() const { return documents::viewerAccess(family_, rights()); }

// Remembers the opened document's key, rowid and header as shown. A missing key clears opened_, so
// later checks treat no document as opened.
std::optional<Header> DocumentService::open(const QString& key) {
    auto h = header(key);
    if (h) opened_ = Opened{key, h->rowid, *h, {}};
    else opened_.reset();
    // extraNow reads only for the opened key, so it has to run after opened_ is set.
    if (h) opened_->extra = extraNow(key);
    return h;
}

Header DocumentService::requireHeader(const QString& key) const {
    if (opened_ && opened_->key == key) {
        // The very header the form opened: a new document that took its number is another one.
        auto h = readHeaderAt(con_, family_.headerTable, opened_->rowid);
        // Reading by the remembered rowid catches both a deleted header and a row whose intno no
        // longer matches; either one ends the form with DocumentGone. Other keys are looked up by
        // number and refused when absent.
        if (!h || h->intno != key) throw DocumentGone(goneText());
        return *h;
    }
    auto h = header(key);
    if (!h) throw Refusal(S("查无单据不能进入明细表!"));
    return *h;
}

namespace {
// A header column the form's boxes write: its value in the file now, as the form last read or
// wrote it, and as the boxes would write it.
struct BoxColumn {
    QVariant now, shown, written;
};

// Pairs each header column the boxes write with its value in the file now, the value last shown,
// and the value the boxes would write. The date is compared only when its box holds a valid date,
// and family extra boxes only when their column was read.
QVector<BoxColumn> boxColumns(const Family& f, const Header& now, const Header& was, const QVariantMap& extraNow,
                              const QVariantMap& extraWas, const HeaderInput& in) {
    QVector<BoxColumn> c;
    auto add = [&c](const QVariant& a, const QVariant& b, const QVariant& w) { c.append({a, b, w}); };
    add(now.customerintno, was.customerintno, in.partnerCode);
    add(now.customerid, was.customerid, in.partnerCode);
    add(now.customername, was.customername, in.partnerName);
    add(now.persondeal, was.persondeal, in.contact);
    if (in.date.isValid()) add(now.billdate, was.billdate, in.date);
    add(now.remark, was.remark, in.remark);
    add(now.employeename, was.employeename, in.employee);
    if (f.warehouse.rule == WarehouseRule::Combo || f.warehouse.rule == WarehouseRule::FreeText)
        add(now.storename, was.storename, in.warehouse);
    if (f.money.account) add(now.bankid, was.bankid, in.account);
    if (!f.status.caption.isEmpty()) add(now.djh, was.djh, in.status);
    for (const auto& [field, value] : in.extra)
        if (extraNow.contains(field)) add(extraNow.value(field).toString(), extraWas.value(field).toString(), value.toString());
    return c;
}
} // namespace

// The columns the form's header boxes write (refresh, leave, post, the partner lookup): a
// column changed elsewhere since this form read or wrote it, that this write would set to
// another value, is a conflict.
void DocumentService::requireAsShown(const Header& now, const HeaderInput* in) const {
    // Only the document opened here, matched by both key and rowid, is checked; any other document
    // passes unchecked.
    if (!opened_ || opened_->key != now.intno || opened_->rowid != now.rowid) return;
    if (!in) return;   // the partner lookup writes the partner code only
    // A conflict needs both conditions. Example: shown "A", file now "B", box still "A" gives a
    // conflict. If the box also holds "B", both sides agree and nothing is thrown.
    for (const BoxColumn& c : boxColumns(family_, now, opened_->shown, extraNow(now.intno), opened_->extra, *in))
        if (c.now != c.shown && c.now != c.written) throw kit::db::StaleRowError(kit::db::StaleRowError::postText());
}

bool DocumentService::boxesChanged(const Header& now, const HeaderInput& in) const {
    // For a document not opened here, its current header serves as the shown one, so only box
    // values that differ from the file count as typed changes.
    const bool opened = opened_ && opened_->key == now.intno && opened_->rowid == now.rowid;
    const QVariantMap extra = extraNow(now.intno);
    // Returns true at the first column whose box value differs from the shown value.
    for (const BoxColumn& c : boxColumns(family_, now, opened ? opened_->shown : now, extra, opened ? opened_->extra : extra, in))
        if (c.written != c.shown) return true;
    return false;
}

// Rereads the header by rowid after this form's own write, so the next conflict check compares
// against what was written. A key that was not opened, or a header that is gone, leaves the record
// unchanged.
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
    // Only family extra boxes that are written and have a field are read; they are read from the
    // opened rowid.
    QStringList cols;
    for (const ExtraBox& b : family_.form.extraBoxes)
        if (b.written && !b.field.isEmpty()) cols << checkedName(b.field);   // a box of its own keeps nothing
    if (cols.isEmpty()) return m;
    kit::db::Statement q(con_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=:r").arg(cols.join(QLatin1String(", ")), family_.headerTable));
    q.bind({{QStringLiteral("r"), opened_->rowid}});
    if (q.step())
        for (int i = 0; i < cols.size(); ++i) m.insert(cols[i], q.value(i));
    q.reset();
    return m;
}

void DocumentService::requireUnposted(const Header& h) const {
    // A cancelled document is refused just like a posted one.
    if (h.pass || h.cancel) throw DocumentPosted(postedText());
}

void DocumentService::requireWritable(const QString& key) const { requireUnposted(requireHeader(key)); }

void DocumentService::requireAccess(bool allowed) const {
    // Each command passes the relevant flag of entryAccess(), so the rights are checked again at
    // write time.
    if (!allowed) throw Refusal(noRightText());
}

// Finds the line by its line number among this document's lines, so a number that belongs to
// another document is refused.
Line DocumentService::requireLine(const QString& key, const QString& lineNo) const {
    for (const Line& l : lines(key))
        if (l.intno == lineNo) return l;
    throw Refusal(noLineText());
}

void DocumentService::notify(const QString& key) const { DocumentEvents::instance().notify(family_.headerTable, key); }

// Takes a number and inserts the header and its starting lines in one transaction. The change is
// announced only after the commit.
QString DocumentService::create(const QDate& today, bool assembly) {
    kit::db::Transaction tx(con_);
    Statements sql(con_);
    // Highest numbering counts from the header table itself; the other styles use the family's
    // counter row.
    const QString counter = family_.numbers == NumberStyle::Highest ? family_.headerTable : family_.counterRow;
    const QString key = takeNumber(con_, counter, family_.numbers, today, family_.numberLetter);
    const qint64 rowid = insertRow(sql, family_.headerTable,
                                   {{QStringLiteral("intno"), key}, {QStringLiteral("billdate"), today}, {QStringLiteral("pass"), false},
                                    {QStringLiteral("storename"), family_.warehouse.preset}, {QStringLiteral("djh"), family_.status.preset}},
                                   kit::db::freshRowid(con_, family_.headerTable));
    // Families with a carried-forward line get it inserted before the working line.
    if (family_.carriedForward)
        insertRow(sql, family_.lineTable,
                  {{QStringLiteral("intno"), nextLineNumber(con_, family_.lineTable)}, {QStringLiteral("mainintno"), key},
                   {QStringLiteral("spmc"), carriedForwardText()}},
                  kit::db::freshRowid(con_, family_.lineTable));
    // The working line is named after the family. It is marked T only for an assembly in a family
    // that has the assembly mark.
    insertRow(sql, family_.lineTable,
              {{QStringLiteral("intno"), nextLineNumber(con_, family_.lineTable)}, {QStringLiteral("mainintno"), key},
               {QStringLiteral("spmc"), family_.lineName},
               {QStringLiteral("tvunion"), assembly && family_.assemblyMark ? QStringLiteral("T") : QString()}},
              kit::db::freshRowid(con_, family_.lineTable));
    // The new document counts as opened here, and noteShown then records its stored header as the
    // shown one.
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
    // An unknown code returns no partner without committing anything.
    if (!p) return std::nullopt;
    // Refused when the stored partner code changed since it was shown and also differs from the
    // partner being applied.
    if (opened_ && opened_->key == key && h.customerintno != opened_->shown.customerintno && h.customerintno != p->id)
        throw kit::db::StaleRowError(kit::db::StaleRowError::postText());
    Statements sql(con_);
    Values v{{QStringLiteral("customerintno"), p->id}, {QStringLiteral("tel"), p->tel}};
    if (family_.partner.readsBalance) v.append({QStringLiteral("balance"), p->balance});
    updateRow(sql, family_.headerTable, h.rowid, v);
    // When the running balance starts at the first line's rest, the partner's balance goes onto
    // that line too, as computeRefresh does.
    if (family_.partner.readsBalance && !family_.money.startsAtBalance) {
        const QVector<Line> ls = lines(key);
        if (!ls.isEmpty()) updateRow(sql, family_.lineTable, ls.first().rowid, {{QStringLiteral("rest"), p->balance}});
    }
    noteShown(key);
    tx.commit();
    notify(key);
    return p;
}

namespace {
// Columns of the first row of a table whose keyColumn is key.
QVariantMap firstRowValues(kit::db::Connection& con, const QString& table, const char* keyColumn, const QString& key,
                           const QStringList& columns) {
    QVariantMap m;
    if (columns.isEmpty()) return m;
    QStringList cols;
    for (const QString& c : columns) cols << checkedName(c);
    QSqlQuery q = con.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3=:k ORDER BY rowid LIMIT 1")
                               .arg(cols.join(QLatin1String(", ")), table, QLatin1String(keyColumn)),
                           {{QStringLiteral("k"), key}});
    if (q.next())
        for (int i = 0; i < cols.size(); ++i) m.insert(cols[i], q.value(i));
    return m;
}
} // namespace

// Reads the first header row with that number. The column names are checked before they go into
// the statement.
QVariantMap DocumentService::headerValues(const QString& key, const QStringList& columns) const {
    return firstRowValues(con_, family_.headerTable, "intno", key, columns);
}

// The values of the family's own boxes that refresh and leave write; a column that is not
// one of those boxes is not written.
Values DocumentService::extraValues(const HeaderInput& in) const {
    // Keeps only the values of the family's written extra boxes, with checked column names; any
    // other field is dropped.
    Values v;
    for (const auto& [field, value] : in.extra)
        for (const ExtraBox& b : family_.form.extraBoxes)
            if (b.written && b.field == field) v.append({checkedName(field), value});
    return v;
}

QVariantMap DocumentService::lineValues(const QString& key, const QStringList& columns) const {
    return firstRowValues(con_, family_.lineTable, "mainintno", key, columns);
}

namespace {
// Values with `more` written over the columns they share.
Values merged(Values v, const Values& more) {
    // Example: v {a:1, b:2} merged with {b:3, c:4} gives {a:1, b:3, c:4}, with the order of v kept
    // and new columns appended.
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
    // A refresh that computed nothing writes nothing.
    if (!c.recomputed) return;
    updateLines(sql, family_.lineTable, c.lines, linesBefore);
    const Header& h = c.header;
    // Every header figure is rewritten, and extra box values replace any column of the same name.
    const Values header = merged({{QStringLiteral("customerintno"), h.customerintno}, {QStringLiteral("customerid"), h.customerid},
               {QStringLiteral("customername"), h.customername},   {QStringLiteral("tel"), h.tel},
               {QStringLiteral("persondeal"), h.persondeal},       {QStringLiteral("billdate"), dateValue(h.billdate)},
               {QStringLiteral("remark"), h.remark},               {QStringLiteral("employeename"), h.employeename},
               {QStringLiteral("storename"), h.storename},         {QStringLiteral("bankid"), h.bankid},
               {QStringLiteral("djh"), h.djh},                     {QStringLiteral("balance"), h.balance},
               {QStringLiteral("amount"), h.amount},               {QStringLiteral("deduck"), h.deduck},
               {QStringLiteral("pay"), h.pay},                     {QStringLiteral("rest"), h.rest},
               {QStringLiteral("hjsl"), h.hjsl},                   {QStringLiteral("hjss"), h.hjss},
               {QStringLiteral("hjjs"), h.hjjs},                   {QStringLiteral("hbzl"), h.hbzl}}, extra);
    updateRow(sql, family_.headerTable, before.rowid, header);
    // The header values that the family copies into its lines follow the header.
    copyIntoLines(sql, before.intno, header);
}

void DocumentService::copyIntoLines(Statements& sql, const QString& key, const Values& header) const {
    if (family_.headerIntoLines.isEmpty()) return;
    Values copies;
    // Each mapping from lineColumn to headerColumn takes that header column's value. Mappings
    // whose header column was not written are skipped.
    for (const auto& [lineColumn, headerColumn] : family_.headerIntoLines)
        for (const auto& [column, value] : header)
            if (column == headerColumn) copies.append({lineColumn, value});
    kit::db::Params p{{QStringLiteral("k"), key}};
    // assignments builds the SET list and binds into p. An empty result runs no update.
    const QString sets = assignments(sql, family_.lineTable, copies, &p);
    if (!sets.isEmpty())
        sql.count(QStringLiteral("UPDATE %1 SET %2 WHERE mainintno=:k").arg(checkedName(family_.lineTable), sets), p);
}

Header DocumentService::refresh(const QString& key, const HeaderInput& in) {
    kit::db::Transaction tx(con_);
    // The partner is looked up again from the typed code, so the figures follow the partner file
    // as it is at this moment.
    const Header h = requireHeader(key);
    requireUnposted(h);
    const QVector<Line> ls = lines(key);
    const Computed c = computeRefresh(family_, h, ls, lookupPartner(in.partnerCode), in);
    // The conflict check runs only when there is something to write.
    if (c.recomputed) requireAsShown(h, &in);
    Statements sql(con_);
    writeComputed(h, ls, c, sql, extraValues(in));
    noteShown(key);
    tx.commit();
    // Listeners hear only of a refresh that wrote.
    if (c.recomputed) notify(key);
    return c.header;
}

// Returns the new line number. No event is announced for an added line.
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
    // The family's guard runs inside the transaction, before the delete.
    if (family_.guards.deleteLine) family_.guards.deleteLine(con_, lineNo);
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE rowid=:r").arg(family_.lineTable), {{QStringLiteral("r"), l.rowid}});
    tx.commit();
}

void DocumentService::enterItem(const QString& key, const QString& lineNo, const QString& code) {
    kit::db::Transaction tx(con_);
    requireUnposted(requireHeader(key));
    const Line l = requireLine(key, lineNo);
    // The carried-forward line takes no code. Account families refuse with the carried-line text,
    // the others with the no-line text.
    if (l.carriedForward()) throw Refusal(family_.item.kind == ItemKind::Account ? carriedText() : noLineText());
    Statements sql(con_);
    if (family_.item.kind == ItemKind::Account) {
        // A cash/bank account: its code, name and currency, as the account list writes them.
        const std::optional<Partner> a = findPartner(con_, QStringLiteral("bank"), code, false, true);
        if (!a) throw Refusal(family_.item.notFound);
        updateRow(sql, family_.lineTable, l.rowid,
                  {{QStringLiteral("sphh"), a->id}, {QStringLiteral("spmc"), a->name}, {QStringLiteral("spec"), a->hbzl}});
        tx.commit();
        return;
    }
    const bool material = family_.item.kind == ItemKind::Material;
    if (!material && family_.item.kind != ItemKind::Product) throw Refusal(family_.item.notFound);
    QSqlQuery q = con_.exec(material ? QStringLiteral("SELECT intno, id, name, spec, unit, storename, quantityp, price, sl_j, sl_s "
                                                      "FROM material WHERE id=:p1 ORDER BY rowid")
                                     : QStringLiteral("SELECT intno, sphh, spmc, sl_sw, dj_j, dj_w, spnh FROM product "
                                                      "WHERE sphh=:p1 ORDER BY rowid"),
                            {{QStringLiteral("p1"), code}});
    // Takes the first row whose code equals the typed code as text; finding none refuses with the
    // family's not-found text.
    bool found = false;
    while (!found && q.next()) found = q.value(1).toString() == code;
    if (!found) throw Refusal(family_.item.notFound);
    if (material) {
        // A moulded material: its pieces per mould, and moulds per jin in place of pieces per jin.
        const bool moulded = family_.item.moulds && q.value(8).toDouble() != 0;
        // A material line starts with sl 1 and ss and js 0; a product line below starts with js 1
        // and sl and ss 0.
        Values v{{QStringLiteral("spintno"), q.value(0)}, {QStringLiteral("sphh"), q.value(1)}, {QStringLiteral("spmc"), q.value(2)},
                 {QStringLiteral("spec"), q.value(3)}, {QStringLiteral("unit"), q.value(4)}, {QStringLiteral("djh"), q.value(5)},
                 {QStringLiteral("sl_s"), q.value(moulded ? 9 : 6).toDouble()}, {QStringLiteral("dj_n"), q.value(7).toDouble()},
                 {QStringLiteral("ss"), 0.0}, {QStringLiteral("js"), 0.0}, {QStringLiteral("sl"), 1.0}};
        if (moulded) v.append({QStringLiteral("sl_j"), q.value(8).toDouble()});
        updateRow(sql, family_.lineTable, l.rowid, v);
    } else
        updateRow(sql, family_.lineTable, l.rowid,
                  {{QStringLiteral("spintno"), q.value(0)}, {QStringLiteral("sphh"), q.value(1)}, {QStringLiteral("spmc"), q.value(2)},
                   {QStringLiteral("sl_j"), q.value(3).toDouble()}, {QStringLiteral("dj_w"), q.value(4).toDouble()},
                   {QStringLiteral("dj_n"), q.value(5).toDouble()}, {QStringLiteral("ss"), 0.0}, {QStringLiteral("js"), 1.0},
                   {QStringLiteral("sl"), 0.0}, {QStringLiteral("spnh"), q.value(6).toDouble()}});
    // Family-specific fills are written after the base fill and over it.
    if (!family_.item.entryFill.isEmpty()) fillFromItem(sql, l.rowid, material, q.value(0).toString());
    tx.commit();
}

// The family's own columns of a code entry: values of the item row (its first row of that
// intno) or fixed values, written over what the frame's fill wrote.
void DocumentService::fillFromItem(Statements& sql, qint64 lineRowid, bool material, const QString& itemIntno) {
    QStringList cols;
    // Only fills that name an item column are read from the item row.
    for (const ItemFill& f : family_.item.entryFill)
        if (!f.fromItem.isEmpty()) cols << checkedName(f.fromItem);
    QVariantMap item;
    if (!cols.isEmpty()) {
        kit::db::Statement& q = sql.query(QStringLiteral("SELECT %1 FROM %2 WHERE intno=:p1 ORDER BY rowid LIMIT 1")
                                              .arg(cols.join(QLatin1String(", ")),
                                                   material ? QStringLiteral("material") : QStringLiteral("product")),
                                          {{QStringLiteral("p1"), itemIntno}});
        if (q.step())
            for (int i = 0; i < cols.size(); ++i) item.insert(cols[i], q.value(i));
        q.reset();
    }
    Values v;
    for (const ItemFill& f : family_.item.entryFill)
        v.append({checkedName(f.column), f.fromItem.isEmpty() ? f.value : item.value(f.fromItem)});
    updateRow(sql, family_.lineTable, lineRowid, v);
}

int DocumentService::copyHistory(const QString& key, const QString& lineNo, const QString& source) {
    // Families without history return 0 and write nothing.
    if (!family_.history.enabled) return 0;
    kit::db::Transaction tx(con_);
    requireUnposted(requireHeader(key));
    if (requireLine(key, lineNo).carriedForward()) throw Refusal(noLineText());
    QStringList cols;
    for (const QString& c : family_.history.columns) cols << checkedName(c);
    // Reads the source document's lines in rowid order, skipping its carried-forward line, and
    // appends the family's fixed zero columns to each row.
    QSqlQuery q = con_.exec(QStringLiteral("SELECT %1 FROM %2 WHERE (trim(spmc)<>:cf) and (mainintno=:p1) ORDER BY rowid")
                                .arg(cols.join(QLatin1String(", ")), family_.lineTable),
                            {{QStringLiteral("cf"), carriedForwardText()}, {QStringLiteral("p1"), source}});
    QVector<Values> rows;
    while (q.next()) {
        Values r;
        for (int i = 0; i < cols.size(); ++i) r.append({cols[i], q.value(i)});
        for (auto it = family_.history.zeroes.begin(); it != family_.history.zeroes.end(); ++it) r.append({it.key(), it.value()});
        rows << r;
    }
    if (rows.isEmpty()) throw Refusal(S("查无该历史单号！"));
    // The rows land through fillLines, which runs inside this transaction.
    const int n = fillLines(key, lineNo, rows);
    tx.commit();
    return n;
}

int DocumentService::fillLines(const QString& key, const QString& lineNo, const QVector<Values>& rows) {
    kit::db::Transaction tx(con_);
    requireUnposted(requireHeader(key));
    const Line target = requireLine(key, lineNo);
    if (target.carriedForward()) throw Refusal(noLineText());
    Statements sql(con_);
    // Example with three rows: the target line takes the first row, and two new lines with fresh
    // numbers take the others; the return is 3.
    for (int i = 0; i < rows.size(); ++i) {
        if (i == 0) {
            updateRow(sql, family_.lineTable, target.rowid, rows[i]);
            continue;
        }
        Values v{{QStringLiteral("intno"), nextLineNumber(con_, family_.lineTable)}, {QStringLiteral("mainintno"), key}};
        v += rows[i];
        insertRow(sql, family_.lineTable, v, kit::db::freshRowid(con_, family_.lineTable));
    }
    tx.commit();
    return rows.size();
}

void DocumentService::voidDocument(const QString& key, bool isNew) {
    kit::db::Transaction tx(con_);
    // Voiding needs the change-lines right, the same right needed for adding and deleting lines.
    requireAccess(entryAccess().changeLines);
    const Header h = requireHeader(key);
    requireUnposted(h);
    if (family_.guards.voidDocument) family_.guards.voidDocument(con_, key);
    // The header's rowid is passed to rememberRowid before the header and all its lines are
    // deleted.
    kit::db::rememberRowid(con_, family_.headerTable, h.rowid);
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE rowid=:r").arg(family_.headerTable), {{QStringLiteral("r"), h.rowid}});
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE (mainintno=:p1)").arg(family_.lineTable), {{QStringLiteral("p1"), key}});
    // A new document's number goes back to its counter, except with Highest numbering, which
    // counts from the table itself.
    if (isNew && family_.numbers != NumberStyle::Highest) giveBackNumber(con_, family_.counterRow, family_.numbers, key, family_.numberLetter);
    tx.commit();
    notify(key);
}

// Returns false when the document is gone or was deleted as empty, and true when it stays.
bool DocumentService::leave(const QString& key, const HeaderInput& in) {
    kit::db::Transaction tx(con_);
    std::optional<Header> h;
    if (opened_ && opened_->key == key) h = requireHeader(key);   // a document gone meanwhile is refused
    else h = header(key);
    if (!h) return false;
    if (h->pass || h->cancel) {
        // Posted meanwhile at another workstation: leaving writes nothing, and what was typed
        // into the boxes since is refused.
        if (boxesChanged(*h, in)) throw DocumentPosted(postedText());
        return true;
    }
    const int n = con_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE mainintno=:k").arg(family_.lineTable),
                              {{QStringLiteral("k"), key}}).toInt();
    // An empty document of a family with leaveDeletesEmpty is deleted, and the caller gets false.
    if (n == 0 && family_.leaveDeletesEmpty) {
        kit::db::rememberRowid(con_, family_.headerTable, h->rowid);
        con_.execCount(QStringLiteral("DELETE FROM %1 WHERE rowid=:r").arg(family_.headerTable), {{QStringLiteral("r"), h->rowid}});
        tx.commit();
        notify(key);
        return false;
    }
    if (n == 0) return true;   // a document kept without lines is left as it stands
    Statements sql(con_);
    // A date box without a date keeps the stored bill date.
    Values v{{QStringLiteral("customerintno"), in.partnerCode}, {QStringLiteral("customerid"), in.partnerCode},
             {QStringLiteral("customername"), in.partnerName},  {QStringLiteral("persondeal"), in.contact},
             {QStringLiteral("billdate"), in.date.isValid() ? QVariant(in.date) : dateValue(h->billdate)},
             {QStringLiteral("remark"), in.remark},             {QStringLiteral("employeename"), in.employee}};
    // Unlike refresh, every warehouse rule except None writes the typed warehouse, LastLine
    // included.
    if (family_.warehouse.rule != WarehouseRule::None) v.append({QStringLiteral("storename"), in.warehouse});
    if (family_.money.account) v.append({QStringLiteral("bankid"), in.account});
    if (!family_.status.caption.isEmpty()) v.append({QStringLiteral("djh"), in.status});
    if (!family_.currency.caption.isEmpty()) v.append({QStringLiteral("hbzl"), in.currency});
    // The conflict check runs against the values last shown, before the write.
    requireAsShown(*h, &in);
    updateRow(sql, family_.headerTable, h->rowid, merged(v, extraValues(in)));
    noteShown(key);
    tx.commit();
    notify(key);
    return true;
}

void DocumentService::saveRecord(const QString& key, const Values& header, const Values& line, bool viewer, bool asShown) {
    kit::db::Transaction tx(con_);
    const Header h = requireHeader(key);
    // An entry form saving as shown writes nothing to a document that is now posted or cancelled.
    // Otherwise only the viewer may write a posted document.
    if (!viewer && asShown && (h.pass || h.cancel)) return;
    if (!viewer) requireUnposted(h);
    auto check = [&](const Values& values, bool isLine) {
        // Each column must be one the record form saves for this side and mode, and each double
        // must be finite, so NaN or infinity is refused.
        for (const auto& [column, value] : values) {
            if (!family_.form.record.saves({isLine, column}, viewer))
                throw kit::Error(QStringLiteral("%1 不能由单据的保存写入").arg(column));
            if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble()))
                throw kit::ConvertError(QStringLiteral("'%1' 不是有效的数值").arg(value.toString()));
        }
    };
    check(header, false);
    check(line, true);
    Statements sql(con_);
    // Line values go to the first line of the document; a document without lines is refused.
    if (!line.isEmpty()) {
        const QVector<Line> ls = lines(key);
        if (ls.isEmpty()) throw Refusal(noLineText());
        updateRow(sql, family_.lineTable, ls.first().rowid, line);
    }
    if (!header.isEmpty()) updateRow(sql, family_.headerTable, h.rowid, header);
    noteShown(key);   // this form's own write
    tx.commit();
    notify(key);
}

void DocumentService::close(const QString& key) {
    // Only families with purgeOnClose purge on close; the purge deletes lines matching
    // purgeCondition with withoutNumber set.
    if (!family_.purgeOnClose) return;
    kit::db::Transaction tx(con_);
    if (opened_ && opened_->key == key) {
        // A document gone meanwhile: its number's lines now belong to another one.
        auto h = readHeaderAt(con_, family_.headerTable, opened_->rowid);
        // A renumbered, deleted or posted document is left alone, and the transaction is not
        // committed.
        if (!h || h->intno != key || h->pass) return;
    } else if (auto h = header(key); !h || h->pass) {
        return;
    }
    con_.execCount(QStringLiteral("DELETE FROM %1 WHERE mainintno=:k AND %2").arg(family_.lineTable, purgeCondition(family_, true)),
              {{QStringLiteral("k"), key}});
    tx.commit();
}

} // namespace documents
