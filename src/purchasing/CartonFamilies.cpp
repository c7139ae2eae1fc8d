/*
 * Describes the two carton document families, orders and receipts, as Family specifications:
 * tables, numbering, list, form boxes and buttons. Each is built once on first use. Posting a
 * receipt runs CartonOrderCredit for each line. It adds the received quantity to the order's
 * header and marks the order received once the ordered quantity is reached, or clears that mark on
 * reversal. requireReceivingOrder keeps receipts from naming an order that is not posted or is
 * reversed. receiveAgainst copies an order's line into a receipt's first line inside one
 * transaction.
 */
#include "purchasing/CartonFamilies.h"

#include "documents/engine/DocumentService.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Transaction.h"
#include "planning/OrderFamily.h"
#include "purchasing/CartonForms.h"
#include "purchasing/PurchaseFamilies.h"

#include <QSqlQuery>

namespace purchasing {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// A box of a carton form, built by its properties.
struct Box {
    RecordBox b;
    Box(const char* name, const char* caption, int row, int col) {
        b.name = QString::fromLatin1(name);
        b.caption = S(caption);
        b.row = row;
        b.col = col;
    }
    // Shows the column and the save writes it there.
    Box& header(const char* c) { return shows(false, c).saves(false, c); }
    Box& line(const char* c) { return shows(true, c).saves(true, c); }
    Box& shows(bool line, const char* c) {
        b.shows = {line, QString::fromLatin1(c)};
        return *this;
    }
    Box& saves(bool line, const char* c) {
        b.saves.append({line, QString::fromLatin1(c)});
        return *this;
    }
    Box& number(int decimals, bool digitsOnly = true) {
        b.kind = RecordBox::Number;
        b.decimals = decimals;
        b.digitsOnly = digitsOnly;
        return *this;
    }
    Box& date() {
        b.kind = RecordBox::Date;
        return *this;
    }
    Box& memo() {
        b.kind = RecordBox::Memo;
        return *this;
    }
    Box& next(const char* n) {
        b.next = QString::fromLatin1(n);
        return *this;
    }
    Box& arrows() {
        b.arrows = true;
        return *this;
    }
    Box& hint(const char* h) {
        b.hint = S(h);
        return *this;
    }
    Box& hidden() {
        b.hidden = true;
        return *this;
    }
    Box& initial(const QString& t) {
        b.initial = t;
        return *this;
    }
    Box& suffix(const char* t) {
        b.suffix = S(t);
        return *this;
    }
    Box& span(int n) {
        b.span = n;
        return *this;
    }
    Box& placedByForm() {
        b.placedByForm = true;
        return *this;
    }
    // Converts to a copy of the built RecordBox, so the boxes can be listed directly in r.boxes.
    operator RecordBox() const { return b; }
};

// A toolbar button bound to a command, with no hint and the remaining members empty.
ToolSpec button(const char* name, const char* caption, Command c) {
    return ToolSpec{QString::fromLatin1(name), S(caption), QString(), c, {}, {}};
}

// The names of a carton family: tables, the line's name (also the list's caption), caller
// code, windows, the caption of its void button.
struct Names {
    const char* header;
    const char* line;
    const char* name;
    int caller;
    const char* list;
    const char* entry;
    const char* entryCaption;   // the viewer's: this followed by "(已过帐)"
    const char* viewer;
    const char* voidCaption;
};

// What both carton families share: the supplier, the numbering, the list, the datasets, the
// buttons, no rights, no purge, the save in place of the refresh.
Family cartonFamily(const Names& n) {
    // The document counter is kept in the header table's own row. supplierPartner is given the
    // family's caller code (25 for orders, 26 for receipts).
    Family f;
    f.headerTable = QString::fromLatin1(n.header);
    f.lineTable = QString::fromLatin1(n.line);
    f.counterRow = f.headerTable;
    f.numbers = NumberStyle::FifthLetter;
    f.lineName = S(n.name);
    // Pairs the lines' customer column with the header's customername. The supplier name box
    // writes both columns.
    f.headerIntoLines = {{QStringLiteral("customer"), QStringLiteral("customername")}};
    f.listClass = QString::fromLatin1(n.list);
    f.listCaption = S(n.name);
    f.entryClass = QString::fromLatin1(n.entry);
    f.entryCaption = S(n.entryCaption);
    f.viewerClass = QString::fromLatin1(n.viewer);
    f.viewerCaption = f.entryCaption + S("(已过帐)");
    f.partner = supplierPartner(n.caller);
    f.partner.postMissing = S("查无此供应商号,不能过帐！");
    f.partner.reverseEmpty = S("没有选取供应商,不能冲数！");
    f.item.codeEntry = false;
    f.rights.viewerPermit8 = false;
    f.reverseAsks = false;
    f.purgeOnClose = false;
    f.purgeOnPost = false;
    f.refreshes = false;
    f.form.headerDataset = QStringLiteral("AQplanlist");
    f.form.lineDataset = QStringLiteral("Aqplandetail");
    RecordSpec& r = f.form.record;
    r.partnerBox = QStringLiteral("Edit1");
    r.partnerNameBox = QStringLiteral("Edit2");
    r.priceBox = QStringLiteral("Edit10");
    r.quantityBox = QStringLiteral("Edit11");
    r.amountBox = QStringLiteral("Edit12");
    r.firstBox = QStringLiteral("Edit1");
    // Entry and viewer buttons reuse the same element names, so Button4 is always Save and Button3
    // is always Leave. Only the entry form can void or post, and only the viewer can reverse.
    r.buttons = {button("Button6", n.voidCaption, Command::Void), button("Button4", "保存", Command::Save),
                 button("Button1", "过帐", Command::Post), button("Button2", "打印订货单", Command::Print),
                 button("Button3", "返回", Command::Leave)};
    r.viewerButtons = {button("Button4", "保存", Command::Save), button("Button1", "冲数", Command::Reverse),
                       button("Button2", "打印订货单", Command::Print), button("Button3", "返回", Command::Leave)};

    // Static, so the find closure can use it without capturing it. Both the initial mode and the
    // date mode are the first entry, the order date.
    static const QStringList modes = {S("订货日期"), S("订货单号"), S("自定单号"), S("客户号"), S("客户名")};
    ListSpec& list = f.list;
    list.findCaption = S("查找订单");
    list.modes = modes;
    list.initialMode = modes[0];
    list.dateMode = modes[0];
    const QString table = f.headerTable;
    // The header table is captured by value, so the closure stays valid in the static Family after
    // f is returned.
    list.find = [table](const QString& mode, const QString& text) {
        return planning::orderHeaderListFind(table, modes, mode, text);
    };
    return f;
}

// The supplier's code and name boxes of both forms.
Box supplierCode(int row, int col) {
    // The box shows the header's customerintno but saves to customerid: the shown column and the
    // saved column differ.
    return Box("Edit1", "供应商号", row, col).shows(false, "customerintno").saves(false, "customerid").next("Edit2");
}
Box supplierName(int row, int col) {
    return Box("Edit2", "供应商名", row, col)
        .header("customername")
        .saves(true, "customer")
        .hint("双击进入客户表")
        .next("Edit3");
}

Family describeOrders() {
    Family f = cartonFamily({"boxlist", "boxdetail", "纸箱订货单", 25, "Tfrboxlist", "TFrboxdetail", "纸箱订货明细单",
                             "TFrfboxdetail", "作废"});
    f.list.columns = {{QStringLiteral("intno"), S("订货单号")},       {QStringLiteral("billdate"), S("订货日期")},
                      {QStringLiteral("outdate"), S("出货日期")},     {QStringLiteral("customerid"), S("供应商编号")},
                      {QStringLiteral("customername"), S("供应商名称")}, {QStringLiteral("persondeal"), S("联系人")},
                      {QStringLiteral("hjsl"), S("订货数量")},        {QStringLiteral("hjjs"), S("收货数量")},
                      {QStringLiteral("djh"), S("跟踪收货情况")}};

    RecordSpec& r = f.form.record;
    // The order number is saved to the line's djh. The viewer shows the line's intno in its place.
    Box own = Box("Edit4", "定单编号", 0, 1).line("djh").next("Edit1").arrows();
    own.b.viewerShows = QStringLiteral("intno");   // the viewer shows the line's number there
    // This box stays editable in the viewer, after posting.
    Box delivery = Box("MaskEdit1", "出货日期", 1, 1).header("outdate").date().hint("双击选取日期").next("Edit5");
    delivery.b.viewerEdits = true;
    // A hidden memo that the viewer still shows and lets the user edit. The form places it, so its
    // row and column are not used.
    Box second = Box("Memo5", "", 0, 0).line("rmark5").memo().hidden().placedByForm();
    second.b.viewerShown = true;
    second.b.viewerEdits = true;
    // Edit9, Edit14 and Edit15 share row 2, column 3 and print the three box dimensions l, w and h
    // in one cell, with "×" after the first two. Edit11 saves the quantity both to the line and to
    // the header's hjsl, the ordered total that CartonOrderCredit compares against.
    r.boxes = {
        Box("Edit18", "纸箱货号", 0, 0).shows(false, "intno").next("Edit4").arrows(),
        own,
        supplierCode(0, 2).arrows(),
        supplierName(0, 3).arrows(),
        Box("Edit3", "订货日期", 1, 0).header("billdate").date().next("MaskEdit1").arrows(),
        delivery,
        Box("Edit5", "出厂货号", 1, 2).line("sphh").next("Edit6").arrows(),
        Box("Edit6", "内箱材料", 2, 0).line("boxmt_n").hint("双击某列可选取").next("Edit7").arrows(),
        Box("Edit7", "外箱材料", 2, 1).line("boxmt_w").next("Edit8").arrows(),
        Box("Edit8", "内箱规格", 2, 2).line("spgg").next("Edit9").arrows(),
        Box("Edit9", "外箱规格", 2, 3).line("l").number(1).suffix("×").next("Edit14").arrows(),
        Box("Edit14", "", 2, 3).line("w").number(1).suffix("×").next("Edit15").arrows(),
        Box("Edit15", "", 2, 3).line("h").number(1).next("Edit13").arrows(),
        Box("Edit13", "内盒个数", 3, 0).line("spnh").number(0).next("Edit10").arrows(),
        Box("Edit10", "单 价", 3, 1).line("dj_n").number(2).next("Edit11").arrows(),
        Box("Edit11", "数 量", 3, 2).line("sl").saves(false, "hjsl").number(0).next("Edit12").arrows(),
        Box("Edit12", "总金额", 3, 3).line("amount").number(2, false).suffix("元").next("Edit17").arrows(),
        Box("Edit17", "负责人", 1, 3).header("employeename").next("Memo1").arrows(),
        Box("Memo1", "备 注", 4, 0).line("remark").memo().span(3),
        Box("Memo2", "正唛", 0, 0).line("rmark").memo().placedByForm(),
        Box("Memo3", "侧唛", 0, 0).line("lmark").memo().placedByForm()
            .initial(S("ITEM NO.:\nQTY :              PCS\nG.W.:              KGS\nN.W.:              KGS\n"
                       "MEAS.:    ×　　×    CM\nMADE  IN  CHINA")),
        Box("Memo4", "内盒唛", 0, 0).line("nmark").memo().placedByForm().initial(S("ITEM NO.:\nQTY :              PCS")),
        second,
    };
    // These columns are kept by the entry form, but only rpic and npic are kept by the viewer.
    r.kept = {QStringLiteral("rpicpath"), QStringLiteral("npicpath"), QStringLiteral("rpic"), QStringLiteral("npic")};
    r.viewerKept = {QStringLiteral("rpic"), QStringLiteral("npic")};
    f.form.recordForm = &makeCartonOrderForm;
    return f;
}

Family describeReceipts() {
    Family f = cartonFamily({"boxinlist", "boxindetail", "纸箱收货单", 26, "Tfrboxinlist", "TFrboxindetail", "纸箱收货明细单",
                             "TFrfboxindetail", "废弃"});
    // Posting a receipt credits both the supplier and the carton order it names.
    f.effects = {std::make_shared<PartnerCredit>(), std::make_shared<CartonOrderCredit>()};
    // Before posting, every line's order in djh must be posted and not reversed. An empty djh
    // passes.
    f.guards.post = [](kit::db::Connection& con, const QString& key) {
        const QVector<Line> ls = readLines(con, QStringLiteral("boxindetail"), key);
        for (const Line& l : ls) requireReceivingOrder(con, l.djh);
    };
    f.list.columns = {{QStringLiteral("intno"), S("订货单号")},     {QStringLiteral("djh"), S("自定单号")},
                      {QStringLiteral("billdate"), S("订货日期")},  {QStringLiteral("outdate"), S("出货日期")},
                      {QStringLiteral("customerid"), S("供应商编号")}, {QStringLiteral("customername"), S("供应商名称")},
                      {QStringLiteral("persondeal"), S("联系人")},  {QStringLiteral("remark"), S("备注")},
                      {QStringLiteral("intno"), S("流水号")}};

    RecordSpec& r = f.form.record;
    // The order number is kept in djh too: the post gives spmc the family's name again.
    Box order = Box("Edit6", "订货单号", 0, 1).line("spmc").saves(true, "djh").hint("双击某列可选取");
    // The hidden row-4 boxes only show line and header columns and save nothing.
    r.boxes = {
        Box("Edit18", "收货单号", 0, 0).shows(false, "intno").next("Edit6"),
        order,
        supplierCode(0, 2),
        supplierName(0, 3),
        Box("Edit3", "收货日期", 1, 0).header("billdate").date().next("Edit5"),
        Box("Edit5", "出厂货号", 1, 1).line("sphh").next("Edit13"),
        Box("Edit13", "送货数量", 1, 2).line("spnh").number(0).next("Edit11"),
        Box("Edit11", "收货数量", 1, 3).line("sl").number(0).next("Edit10"),
        Box("Edit10", "单 价", 2, 0).line("dj_n").number(2).next("Edit12"),
        Box("Edit12", "总金额", 2, 1).line("amount").number(2, false).suffix("元").next("Edit7"),
        Box("Edit7", "送货人", 2, 2).line("boxmt_w").next("Edit17"),
        Box("Edit17", "验收人", 2, 3).shows(false, "employeename").saves(true, "spgg").saves(false, "employeename").next("Memo1"),
        Box("Memo1", "备 注", 3, 0).line("remark").memo().span(4),
        Box("MaskEdit1", "订货日期", 4, 0).header("outdate").date().hidden(),
        Box("Edit9", "外箱规格", 4, 1).shows(true, "l").number(1).hidden(),
        Box("Edit14", "", 4, 1).shows(true, "w").number(1).hidden(),
        Box("Edit15", "", 4, 1).shows(true, "h").number(1).hidden(),
        Box("Edit8", "内箱规格", 4, 2).shows(true, "spgg").hidden(),
        Box("Edit4", "明细单号", 4, 3).shows(true, "intno").hidden(),
    };
    f.form.recordForm = &makeCartonReceiptForm;
    return f;
}

QString orderNotPostedText() { return S("该纸箱订货单未过帐,不能收货！"); }
QString orderReversedText() { return S("该纸箱订货单已冲数,不能收货！"); }
} // namespace

// Built on the first call and shared afterwards.
const Family& cartonOrders() {
    static const Family f = describeOrders();
    return f;
}

const Family& cartonReceipts() {
    static const Family f = describeReceipts();
    return f;
}

QString receivedText() { return S("已完成收货"); }

void CartonOrderCredit::applyLine(EffectContext& ctx, const Line& line) const {
    // Lines with no order number or a zero quantity leave the order untouched.
    if (line.djh.isEmpty() || line.sl == 0) return;
    const kit::db::Params p{{QStringLiteral("p1"), line.djh},
                            {QStringLiteral("p2"), ctx.sign() * line.sl},
                            {QStringLiteral("p3"), receivedText()}};
    // The quantity is added to hjjs with the direction's sign. For example, an order with hjsl 100
    // and hjjs 60 reaches 100 after posting a receipt of 40 when sign() is 1, and the next
    // statement then sets djh to receivedText().
    ctx.sql.count(QStringLiteral("UPDATE boxlist SET hjjs=hjjs+:p2 WHERE (intno=:p1)"), p);
    if (ctx.direction == Direction::Post)
        ctx.sql.count(QStringLiteral("UPDATE boxlist SET djh=:p3 WHERE (intno=:p1) AND (hjjs>=hjsl)"), p);
    else
        ctx.sql.count(QStringLiteral("UPDATE boxlist SET djh='' WHERE (intno=:p1) AND (djh=:p3) AND (hjjs<hjsl)"), p);
}

void requireReceivingOrder(kit::db::Connection& con, const QString& order) {
    // No order number means nothing is checked.
    if (order.isEmpty()) return;
    const std::optional<Header> h = readHeader(con, QStringLiteral("boxlist"), order);
    // An order that is not found, or whose key differs from the number given, is not refused here.
    if (!h || h->intno != order) return;
    // The posted check comes first, so an order that is both unposted and reversed is refused as
    // unposted.
    if (!h->pass) throw Refusal(orderNotPostedText());
    if (h->cancel) throw Refusal(orderReversedText());
}

OrderCopy receiveAgainst(kit::db::Connection& con, const QString& receipt, const QString& order) {
    // Any refusal before commit leaves the transaction uncommitted.
    kit::db::Transaction tx(con);
    const std::optional<Header> h = readHeader(con, QStringLiteral("boxinlist"), receipt);
    if (!h) throw Refusal(S("查无单据不能进入明细表!"));
    // A receipt that is already posted cannot be changed, and the caller gets DocumentPosted
    // rather than a plain Refusal.
    if (h->pass) throw DocumentPosted(DocumentService::postedText());
    // The order's line, found by exactly the number typed.
    QSqlQuery q = con.exec(QStringLiteral("SELECT mainintno, sphh, dj_n, sl, amount, spnh, remark, billdate FROM boxdetail "
                                          "WHERE (trim(spmc)<>:p2) and (mainintno=:p1) ORDER BY rowid"),
                           {{QStringLiteral("p1"), order}, {QStringLiteral("p2"), carriedForwardText()}});
    // Stops at the first row, in rowid order, whose mainintno equals the typed number. The values
    // below are read from that row.
    bool found = false;
    while (!found && q.next()) found = q.value(0).toString() == order;
    if (!found) throw Refusal(S("查无该订单号！"));
    OrderCopy c;
    c.sphh = q.value(1).toString();
    c.dj_n = q.value(2).toDouble();
    c.sl = q.value(3).toDouble();
    c.amount = q.value(4).toDouble();
    c.spnh = q.value(5).toDouble();
    c.remark = q.value(6).toString();
    // Only the first ten characters are parsed as yyyy-MM-dd. Any other form gives an invalid
    // date.
    c.billdate = QDate::fromString(q.value(7).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    // The query is finished before the further reads and the update on the same connection.
    q.finish();
    // The copied order is still checked for being posted and not reversed before the receipt is
    // changed.
    requireReceivingOrder(con, order);
    const QVector<Line> ls = readLines(con, QStringLiteral("boxindetail"), receipt);
    if (ls.isEmpty()) throw Refusal(DocumentService::noLineText());
    Statements sql(con);
    // Only the receipt's first line is overwritten with the order's values.
    updateRow(sql, QStringLiteral("boxindetail"), ls.first().rowid,
              {{QStringLiteral("sphh"), c.sphh},
               {QStringLiteral("dj_n"), c.dj_n},
               {QStringLiteral("sl"), c.sl},
               {QStringLiteral("amount"), c.amount},
               {QStringLiteral("spnh"), c.spnh},
               {QStringLiteral("remark"), c.remark}});
    tx.commit();
    return c;
}

} // namespace purchasing
