#include "cashbank/MoneyFamilies.h"

#include "documents/engine/Refusal.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"

namespace cashbank {

using namespace documents;

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

using Col = GridColumnSpec;
Col figure(const char* field, const char* caption) { return {QString::fromLatin1(field), S(caption), Col::Money, false, false, true}; }
Col text(const char* field, const char* caption, bool refresh = false) {
    return {QString::fromLatin1(field), S(caption), Col::Other, false, false, refresh};
}
FormBox total(const char* name, const char* caption, const char* field) {
    return {QString::fromLatin1(name), S(caption), QString::fromLatin1(field), 2, BoxRole::Money, true};
}
ToolSpec command(const char* name, const char* caption, Command c, const char* hint) {
    return ToolSpec{QString::fromLatin1(name), S(caption), S(hint), c, {}, {}};
}

// A hidden box of the form: it exists, the operator neither sees nor changes it.
ExtraBox hiddenBox(const char* name, const char* caption, const char* field, bool written) {
    ExtraBox b;
    b.name = b.viewerName = QString::fromLatin1(name);
    b.caption = S(caption);
    b.field = QString::fromLatin1(field);
    b.written = written;
    b.hidden = true;
    b.row = 3;
    b.col = 3;
    return b;
}

// The partner's captions and the texts of its lookup and of the refusals of post and reversal.
void partnerTexts(PartnerSpec& p, const char* code, const char* name, const char* notFound, const char* postEmpty,
                  const char* postMissing, const char* reverseMissing) {
    p.codeCaption = S(code);
    p.nameCaption = S(name);
    p.notFound = S(notFound);
    p.postEmpty = S(postEmpty);
    p.postMissing = S(postMissing);
    p.reverseMissing = S(reverseMissing);
}

// What a money document moves: the partner's `column` (and its year column) by the header's
// `sum` and its deduction columns by the deduction; each line's account by the line's amount
// (in: + to its balance and `lineColumn`; out: - to its balance, + to `lineColumn`).
EffectList moneyEffects(const char* column, HeaderSum sum, int lineSign, const char* lineColumn) {
    return {std::make_shared<PartnerBalance>(
                QVector<PartnerMove>{{QString::fromLatin1(column), sum, 1}, {QStringLiteral("deduck"), HeaderSum::Deduction, 1}}),
            std::make_shared<AccountBalance>(lineSign, QString::fromLatin1(lineColumn), AccountSource::Lines)};
}

// What the three families share: the carried-forward line, accounts on the lines, the running
// balance on the partner's, no rights, the money print layout, the posted viewer's tools, the
// list's find modes that may be typed too.
Family moneyFamily(const FamilyNames& n, const char* partnerTable, int caller) {
    Family f = namedFamily(n);
    f.listPartnerColumn = QStringLiteral("customerintno");
    f.partner.table = QString::fromLatin1(partnerTable);
    f.partner.caller = caller;
    f.partner.readsBalance = true;
    f.partner.noneCode = QStringLiteral("0");
    f.item.kind = ItemKind::Account;
    f.item.codeCaption = S("银行编号");
    f.item.notFound = S("查无此银行编号！");
    f.item.codeEntry = false;
    f.item.pickerCaller = caller;
    f.lineRule = LineRule::Typed;
    f.money.running = Running::Settle;
    f.rights.entry = RightsPolicy::Never;
    f.rights.viewerPermit8 = false;
    f.print.priced = QStringLiteral("Tfrrgetdetail");
    f.print.titleSuffix = f.typeName;
    f.print.withoutCarriedForward = false;
    f.carriedForward = true;
    f.lineDjhFromHeader = true;
    f.purgeKeepsFigures = true;

    FormSpec& form = f.form;
    form.totals = {total("Edit7", "上期结余", "balance"), total("Edit5", "金额合计", "amount"), total("Edit15", "扣除金额", "deduck"),
                   total("Edit8", "累计结余", "rest")};
    form.viewerTotals = form.totals;
    form.columns = {fixedColumn("sphh", "银行编号"), fixedColumn("spmc", "银行名称"), figure("amount", "金额"), figure("deduck", "扣除金额"),
                    {QStringLiteral("rest"), S("累计结余"), Col::Money, true, false, false}, text("remark", "备注")};
    form.gridHint = S("双击某列可进入下级表");
    form.gridPopup = true;
    form.viewerPopup = true;
    form.partnerButton = false;
    form.partnerEnterColumn = QStringLiteral("deduck");
    form.viewerTools = {command("ToolButton6", "   冲数   ", Command::Reverse, "抹帐"),
                        command("ToolButton5", "打印", Command::Print, "打印"),
                        command("ToolButton7", "退回", Command::Leave, "退回")};

    ListSpec& list = f.list;
    list.initialMode = S("日期");
    list.typedModes = true;
    list.columns = {{QStringLiteral("intno"), S("单号")}, {QStringLiteral("billdate"), S("日期")}};
    return f;
}

// The payment and transfer forms: no contact (Edit4 a hidden "结帐号"), no settlement number
// (a hidden Edit10), no refresh when they open, the date box's hint.
void withoutContact(Family& f) {
    f.form.hiddenBoxes = {QStringLiteral("Edit4")};
    f.form.captions = {{QStringLiteral("Edit4"), S("结帐号")}};
    f.form.extraBoxes = {hiddenBox("Edit10", "单据号", "djh", false)};
    f.form.refreshOnOpen = false;
    f.form.newPartnerCode = QString();
    f.form.dateHint = S("双击可选取日期");
    f.form.enterChain = {{QStringLiteral("Edit1"), QStringLiteral("Edit2")},
                         {QStringLiteral("Edit3"), QStringLiteral("Edit6")},
                         {QStringLiteral("Edit6"), QStringLiteral("Edit9")},
                         {QStringLiteral("Edit9"), QStringLiteral("Edit1")}};
    f.list.dateChecked = true;
}

QVector<QPair<QString, QString>> listColumns(const char* codeField, const char* code, const char* name, const char* fifth,
                                             const char* fifthCaption) {
    return {{QStringLiteral("intno"), S("单号")},
            {QStringLiteral("billdate"), S("日期")},
            {QString::fromLatin1(codeField), S(code)},
            {QStringLiteral("customername"), S(name)},
            {QString::fromLatin1(fifth), S(fifthCaption)},
            {QStringLiteral("balance"), S("上期结转")},
            {QStringLiteral("amount"), S("本次金额")},
            {QStringLiteral("rest"), S("结余金额")}};
}

const QString kStatusLines = S("单击“新增或删除”按钮,则在明细表中增加或删除现金银行名。");

Family describeReceipts() {
    Family f = moneyFamily({.header = "getlist",
                            .line = "getdetail",
                            .type = "24",
                            .typeName = "收款单",
                            .list = "Tfrgetlist",
                            .listCaption = "收款单据",
                            .entry = "Tfrgetdetail",
                            .entryCaption = "收款明细单",
                            .viewer = "Tfrfgetdetail",
                            .viewerCaption = "收款明细单(已过帐)"},
                           "customer", 24);
    f.numbers = NumberStyle::Highest;
    f.listPartnerColumn = QStringLiteral("customerid");
    partnerTexts(f.partner, "客户号", "客户名", "查无此客户号！", "没有选取客户,不能过帐！", "查无此客户号！", "查无此客户号,不能冲数！");
    f.partner.noneCode = QStringLiteral("0000000000");
    f.partner.hint = S("单击进入客户表选取");
    f.partner.pickOnClick = true;
    f.currency.caption = S("币种");
    f.currency.fromPartner = true;
    // The customer's payment is the receipt's amount; each line's account receives its amount.
    f.effects = moneyEffects("pay", HeaderSum::Amount, 1, "amount");
    FormSpec& form = f.form;
    form.extraBoxes = {hiddenBox("Edit10", "单据号", "djh", true)};   // the settlement number, kept through every refresh
    form.enterMoves = {{QStringLiteral("deduck"), QStringLiteral("rest")}};
    form.enterNextLine = {{QStringLiteral("rest"), QStringLiteral("deduck")}};
    form.refreshOnNew = true;
    form.leaveRefreshes = true;
    form.failureText = receiptFailureText();
    form.statusText = S("收款明细表中的第一行为上期结转行,不能删除或输入现金银行名,否则该单应作废。") + QStringLiteral("    ") + kStatusLines;
    form.viewerColumns = form.columns;
    ListSpec& list = f.list;
    list.modes = {S("单据号"), S("日期"), S("客户号"), S("客户名")};
    list.columns = listColumns("customerid", "客户号", "客户名", "persondeal", "联系人");
    list.find = [](const QString& mode, const QString& text) { return moneyFind(receipts(), mode, text); };
    list.dateChecked = false;
    list.findOnLeave = true;
    return f;
}

Family describePayments() {
    Family f = moneyFamily({.header = "putlist",
                            .line = "putdetail",
                            .type = "28",
                            .typeName = "付款单",
                            .list = "Tfrputlist",
                            .listCaption = "查询付款单",
                            .entry = "Tfrputdetail",
                            .entryCaption = "付款明细单",
                            .viewer = "Tfrfputdetail",
                            .viewerCaption = "付款明细单(已过帐)"},
                           "provider", 28);
    partnerTexts(f.partner, "供应商号", "供应商名", "查无此供应商号！", "没有选取供应商,不能过帐！", "查无此供应商号,不能过帐！",
                 "查无此供应商号,不能冲数！");
    f.partner.hint = S("双击进入供应商表");
    f.print.partnerCaption = S("供应商名:");
    // The supplier's payment is the payment's amount; each line's account pays its amount.
    f.effects = moneyEffects("pay", HeaderSum::Amount, -1, "pay");
    withoutContact(f);
    FormSpec& form = f.form;
    form.enterMoves = {{QStringLiteral("amount"), QStringLiteral("deduck")}};
    form.enterNextLine = {{QStringLiteral("deduck"), QStringLiteral("amount")}};
    form.statusText = S("付款明细表中的第一行为上期结转行,不能删除或输入现金银行名,否则该单应作废。") + QStringLiteral("    ") + kStatusLines;
    form.viewerNameCaption = S("供应商名");
    ListSpec& list = f.list;
    list.modes = {S("单据号"), S("日期"), S("供应商号"), S("供应商名"), S("附加说明")};
    list.columns = listColumns("customerintno", "供应商号", "供应商名称", "remark", "备注");
    list.find = [](const QString& mode, const QString& text) { return moneyFind(payments(), mode, text); };
    return f;
}

// A transfer refuses a paying line whose money would leave its account and arrive nowhere:
// an amount without rate, or without paying account.
void checkTransferLines(const QVector<Line>& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.carriedForward() || l.amount == 0) continue;
        const QString row = S("明细表第") + QString::number(i + 1) + S("行");
        if (l.sphh.trimmed().isEmpty()) throw Refusal(row + S("有转出金额而没有转出银行,不能过帐！"));
        if (l.rebate == 0) throw Refusal(row + S("有转出金额而没有汇率,不能过帐！"));
    }
}

Family describeTransfers() {
    Family f = moneyFamily({.header = "tranlist",
                            .line = "trandetail",
                            .type = "37",
                            .typeName = "转帐单",
                            .list = "Tfrtranlist",
                            .listCaption = "查询银行转帐单",
                            .entry = "Tfrtrandetail",
                            .entryCaption = "转帐明细单",
                            .viewer = "Tfrftrandetail",
                            .viewerCaption = "转帐明细单(已过帐)"},
                           "bank", 37);
    partnerTexts(f.partner, "转入银行号", "转入银行名称", "查无此银行号！", "查无此银行号,不能过帐！", "查无此银行号,不能过帐！",
                 "查无此银行编号,不能冲数！！");
    f.item.pickerCaller = 28;   // the paying accounts come from the list as a payment's lines do
    f.lineRule = LineRule::Rate;
    f.money.running = Running::Received;
    f.currency.caption = S("币种");
    f.currency.fromPartner = true;
    f.currency.onLines = true;
    f.print.partnerCaption = S("转入银行:");
    // The receiving account takes what arrives; each paying account pays its amount in its own
    // currency (the rate and the deduction do not touch it).
    f.effects = moneyEffects("amount", HeaderSum::Payment, -1, "pay");
    f.guards.postLines = &checkTransferLines;
    withoutContact(f);
    FormSpec& form = f.form;
    form.employeeCaller = 28;
    form.totals[1] = total("Edit5", "转入金额合计", "pay");
    form.viewerTotals = form.totals;
    form.columns = {fixedColumn("sphh", "转出银行编号"), fixedColumn("spmc", "转出银行名称"),   text("spec", "转出币种", true),
                    figure("amount", "转出金额"),  text("rebate", "汇率", true),  text("hbzl", "转入币种", true),
                    figure("pay", "转入金额"),
                    {QStringLiteral("rest"), S("累计结余"), Col::Money, true, false, false},
                    text("remark", "备注")};
    form.viewerPopup = false;   // the transfer viewer has no grid menu
    form.enterMoves = {{QStringLiteral("spec"), QStringLiteral("amount")}};
    form.enterNextLine = {{QStringLiteral("amount"), QStringLiteral("spec")}};
    form.partnerEnterColumn = QStringLiteral("amount");
    form.partnerButton = false;
    form.statusText = kStatusLines;
    form.viewerNameCaption = S("转入银行名称");
    ListSpec& list = f.list;
    list.modes = {S("单据号"), S("日期"), S("转入银行号"), S("转入银行名"), S("附加说明")};
    list.columns = listColumns("customerintno", "转入银行号", "转入银行名称", "remark", "备注");
    list.find = [](const QString& mode, const QString& text) { return moneyFind(transfers(), mode, text); };
    return f;
}
} // namespace

QString receiptFailureText() { return S("该功能暂时不能执行，请重新操作！"); }

const Family& receipts() {
    static const Family f = describeReceipts();
    return f;
}

const Family& payments() {
    static const Family f = describePayments();
    return f;
}

const Family& transfers() {
    static const Family f = describeTransfers();
    return f;
}

ListFind moneyFind(const Family& f, const QString& mode, const QString& text) {
    ListFind r;
    r.text = text;
    const QString k = mode.trimmed();
    const QString t = text.trimmed();
    const bool receipt = f.headerTable == QLatin1String("getlist");
    const QStringList& modes = f.list.modes;
    // The kinds in the order of the list's combo: number, date, partner code, partner name, remark.
    if (!modes.contains(k)) return r;   // another text: the rows stay
    r.sql = QStringLiteral("SELECT * from ") + f.headerTable;
    const int kind = int(modes.indexOf(k));
    switch (kind) {
    case 0: {
        // The last 10 characters of ten zeros followed by the text: 12 becomes 0000000012.
        const QString padded = (QStringLiteral("0000000000") + t).right(10);
        r.text = padded;
        if (padded == QLatin1String("0000000000")) return r;
        r.sql += QStringLiteral("\nWHERE (intno=:p1)");
        r.params.insert(QStringLiteral("p1"), padded);
        return r;
    }
    case 1: {
        if (t.isEmpty()) return r;
        const std::optional<QDate> d = kit::db::Formats::parseDate(t);
        if (!d) {
            // The receipt list takes dates from the picker only; a text that still is no date
            // is a conversion error. The other lists refuse it before.
            if (receipt) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(t));
            r.invalidDate = true;
            return r;
        }
        r.sql += QStringLiteral("\nWHERE (billdate=:p1)");
        r.params.insert(QStringLiteral("p1"), *d);
        return r;
    }
    case 2:
        if (t.isEmpty()) return r;
        r.sql += QStringLiteral("\nWHERE (customerintno=:p1)");
        r.params.insert(QStringLiteral("p1"), t);
        return r;
    case 3:
        if (t.isEmpty()) return r;
        r.sql += QStringLiteral("\nWHERE (customername like :p1)");
        r.params.insert(QStringLiteral("p1"), receipt ? QLatin1Char('%') + t + QLatin1Char('%') : t + QLatin1Char('%'));
        return r;
    default:
        if (t.isEmpty()) return r;
        r.sql += QStringLiteral("\nWHERE (remark like :p1)");
        r.params.insert(QStringLiteral("p1"), t + QLatin1Char('%'));
        return r;
    }
}

} // namespace cashbank
