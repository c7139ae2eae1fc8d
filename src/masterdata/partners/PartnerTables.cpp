/*
 * Holds the five partner masters as fixed descriptions that the shared list, edit window and
 * record book read. Each make function fills one PartnerTable through small builders for boxes,
 * search options, pick maps, the list part and the account columns. The customer, supplier and
 * account tables add their data rights and month and year tables through accountList. The public
 * accessors build each description once, on first call, and return the same object afterwards. box
 * and boxOf look up edit boxes by object name or by column.
 */
#include "masterdata/partners/PartnerTables.h"

namespace masterdata::partners {

namespace {

// Captions, labels and messages are UTF-8 Chinese, while object names and column names go through
// Latin-1.
QString S(const char* s) { return QString::fromUtf8(s); }

// A read-only grid column (the frame's).
kit::ui::GridColumn col(const char* field, const char* caption) { return listColumn(field, caption); }

// Label and initial are decoded as UTF-8 because they may hold Chinese text, such as the country
// default "中国".
Box box(const char* name, const char* label, const char* column, BoxKind kind = BoxKind::Text, const char* initial = "") {
    Box b;
    b.name = QString::fromLatin1(name);
    b.label = QString::fromUtf8(label);
    b.column = QString::fromLatin1(column);
    b.kind = kind;
    b.initial = QString::fromUtf8(initial);
    return b;
}

Box choice(const char* name, const char* label, const char* column, const char* initial,
           std::initializer_list<const char*> items) {
    // The initial text is given apart from the items and is not checked against them; the items
    // keep the given order.
    Box b = box(name, label, column, BoxKind::Choice, initial);
    for (const char* i : items) b.items << QString::fromUtf8(i);
    return b;
}

QList<SearchOption> contactOptions(const char* nameLabel, Match match) {
    // Six options in a fixed order, all with the same match kind; only the caption of the name
    // option differs between lists.
    return {{S("编号"), QStringLiteral("id"), match},        {S(nameLabel), QStringLiteral("name"), match},
            {S("电话"), QStringLiteral("tel"), match},       {S("传真"), QStringLiteral("fax"), match},
            {S("手机"), QStringLiteral("movetel"), match},   {S("联系人"), QStringLiteral("persondeal"), match}};
}

QHash<int, QString> boxes(std::initializer_list<std::pair<int, const char*>> codes) {
    QHash<int, QString> h;
    // QHash::insert replaces an existing key, so with a repeated caller code the last box listed
    // wins.
    for (const auto& [code, name] : codes) h.insert(code, QString::fromLatin1(name));
    return h;
}

// The list part of a description: table, data-module query, window, caption, status line.
MasterTable listOf(const char* table, const char* dataset, const char* window, const char* caption, const char* status,
                   int keyWidth) {
    MasterTable m;
    m.table = QString::fromLatin1(table);
    m.dataset = QString::fromLatin1(dataset);
    m.windowClass = QString::fromLatin1(window);
    m.caption = S(caption);
    m.statusText = S(status);
    // Every list starts with "编号" as its default option; employees override it because their
    // options have no such caption.
    m.defaultOption = S("编号");
    m.keyWidth = keyWidth;
    return m;
}

// The code and name columns, then the account of the customer, supplier and account grids
// (the third to the tenth columns): the opening value, the month and year figures of what
// comes in ("货款", "收款") and goes out ("收款", "付款"), and the balance.
QVector<kit::ui::GridColumn> accountColumns(const char* code, const char* name, const char* in, const char* out) {
    // The caption is the period and the flow joined; for customers, money("amount", "本月", "货款")
    // gives "本月货款".
    auto money = [](const char* field, const char* period, const char* what) {
        kit::ui::GridColumn c = col(field, "");
        c.caption = S(period) + S(what);
        return c;
    };
    // Ten columns: code and name at 0 and 1, then eight money columns at 2 to 9, in the order
    // kMoney assumes.
    return {col("id", code),           col("name", name),       col("rest", "期初结转"),
            money("amount", "本月", in), money("amount_y", "本年", in), col("deduck", "本月扣除"),
            col("deduck_y", "本年扣除"),  money("pay", "本月", out), money("pay_y", "本年", out),
            col("balance", "累计余额")};
}
// Grid indices of the eight money columns of accountColumns. Reordering those columns or putting
// any before them requires changing this list too.
const QList<int> kMoney = {2, 3, 4, 5, 6, 7, 8, 9};

// The data rights of an account list (view, change, print: three permits from `first`), its
// money columns and its month and year tables.
void accountList(PartnerTable& t, int first, const AccountTables& tables, const char* balanceQuestion) {
    // Three consecutive permits: with first = 4 they are view 4, change 5, print 6; suppliers pass
    // 1 and get 1, 2 and 3.
    t.viewRight = first;
    t.changeRight = first + 1;
    t.printRight = first + 2;
    t.moneyColumns = kMoney;
    t.prints = ListPrints::AccountTables;
    t.accounts = tables;
    t.balanceQuestion = S(balanceQuestion);
}

// The contact boxes that the supplier, account and department edit windows share.
Box code() { return box("Edit2", "编号", "id", BoxKind::Digits); }
Box name() { return box("Edit3", "名称", "name", BoxKind::Text); }
Box tel() { return box("Edit1", "电话", "tel", BoxKind::Phone); }
Box fax() { return box("Edit5", "传真", "fax", BoxKind::Phone); }
Box mobile() { return box("Edit4", "手机", "movetel", BoxKind::Phone); }
Box email() { return box("Edit6", "E-mail", "email", BoxKind::Text); }
Box address() { return box("Edit7", "地址", "addr", BoxKind::Text); }
Box contact() { return box("Edit8", "联系人", "persondeal", BoxKind::Text); }

PartnerTable makeCustomers() {
    PartnerTable t;
    MasterTable& m = t.list;
    // Key width 6, where suppliers, accounts and departments use 10.
    m = listOf("customer", "Aqcustomer", "TFrcustomer", "客户资料", "若要选取客户资料到某单据，单击“选中”或双击某行即可。", 6);
    m.searchOptions = contactOptions("客户名", Match::Contains);
    m.orderBy = QStringLiteral("id");
    m.columns = accountColumns("客户编号", "客户名", "货款", "收款");
    m.columns << col("tel", "电话") << col("fax", "传真") << col("movetel", "手机") << col("persondeal", "联系人")
              << col("addr", "地址") << col("email", "email");
    m.pickBoxes = boxes({{1, "Edit2"}, {5, "Edit2"}, {10, "Edit2"}, {11, "Edit9"}, {14, "Edit2"}, {24, "Edit2"}, {29, "Edit2"}});
    // The year condition "order by id" keeps every customer in the year table, in code order.
    accountList(t, 4,
                {QStringLiteral("Tfrrcustomer"), S("客户资料"), S("客户名称"),
                 {S("期初应收"), S("货款累计"), S("扣除累计"), S("收款累计"), S("应收累计")},
                 S("月客户月结表"), S("月客户年结表"), QStringLiteral("order by id")},
                "该客户的余额不为0,是否要删除?");
    // Customers and suppliers set this; the cash and bank accounts leave it false, so their tables
    // depend only on the print right.
    t.accountingHidesMoney = true;

    t.editClass = QStringLiteral("Tfrcustomeredit");
    t.editCaption = S("客户资料录入修改");
    t.heading = S("客户资料");
    // A new record gets today's date; the rate starts at "0", and a Decimal box that is left empty
    // becomes "0" again.
    Box date = box("MaskEdit1", "登录日期", "custdate", BoxKind::Date, "today");
    Box rate = box("Edit14", "汇率", "sprate", BoxKind::Decimal, "0");
    // Layout order. The balance box Edit13 and the memo Memo1 are not in enterOrder below, so
    // Enter goes from Edit14 straight to Button1.
    t.boxes = {code(),
               name(),
               tel(),
               fax(),
               mobile(),
               email(),
               address(),
               contact(),
               date,
               box("Edit9", "网址", "url", BoxKind::Text),
               box("Edit10", "银行帐号", "accounts", BoxKind::Text),
               box("Edit11", "开户银行", "bankname", BoxKind::Text),
               box("Edit12", "税号", "taxh", BoxKind::Text),
               box("ComboBox3", "国家地区", "nation", BoxKind::Country, "中国"),
               box("ComboBox1", "币种", "hbzl", BoxKind::Currency, "RMB"),
               rate,
               box("Edit13", "累计余额", "balance", BoxKind::Balance, "0"),
               box("Memo1", "备注", "remark", BoxKind::Memo)};
    t.enterOrder = {QStringLiteral("Edit2"),  QStringLiteral("Edit3"),  QStringLiteral("Edit1"),     QStringLiteral("Edit5"),
                    QStringLiteral("Edit4"),  QStringLiteral("Edit6"),  QStringLiteral("Edit7"),     QStringLiteral("Edit8"),
                    QStringLiteral("MaskEdit1"), QStringLiteral("Edit9"), QStringLiteral("Edit10"), QStringLiteral("Edit11"),
                    QStringLiteral("Edit12"), QStringLiteral("ComboBox3"), QStringLiteral("ComboBox1"), QStringLiteral("Edit14")};
    t.enterEnd = QStringLiteral("Button1");
    t.copyCaption = S("新增时复制上一记录");
    t.lockCheck = true;
    t.balanceNeedsRights = true;
    t.mailLink = true;
    // A customer name held by another record blocks an add, while a modify only asks.
    t.nameOnAdd = NameRule::Refuse;
    t.nameOnModify = NameRule::Ask;
    // Only customers set this flag.
    t.zeroBalanceOnAdd = true;
    return t;
}

PartnerTable makeSuppliers() {
    PartnerTable t;
    MasterTable& m = t.list;
    m = listOf("provider", "AQprovider", "TFrprovider", "供应商资料", "若要选取供应商资料到某单据，单击“选中”或双击某行即可。", 10);
    m.searchOptions = contactOptions("供应商", Match::Contains);
    m.orderBy = QStringLiteral("id");
    // With "货款" and "付款" the money captions read 本月货款, 本年货款, 本月付款 and 本年付款.
    m.columns = accountColumns("编号", "供应商名", "货款", "付款");
    m.columns << col("tel", "电话") << col("fax", "传真") << col("movetel", "手机") << col("addr", "地址")
              << col("persondeal", "联系人") << col("email", "email");
    // Caller codes 24, 25 and 26 fill Edit1 in place of the usual Edit2 or Edit9.
    m.pickBoxes = boxes({{3, "Edit2"}, {7, "Edit2"}, {15, "Edit9"}, {17, "Edit2"}, {18, "Edit2"}, {19, "Edit2"}, {20, "Edit2"},
                         {21, "Edit9"}, {24, "Edit1"}, {25, "Edit1"}, {26, "Edit1"}, {27, "Edit9"}, {28, "Edit2"}, {34, "Edit9"}});
    // The year table lists only suppliers with a balance or an opening value, ordered by code.
    accountList(t, 1,
                {QStringLiteral("Tfrrprovider"), S("供应商情况表"), S("供应商名称"),
                 {S("期初应付"), S("货款累计"), S("扣除累计"), S("付款累计"), S("应付累计")},
                 S("月供应商月结表"), S("月供应商年结表"), QStringLiteral("WHERE balance<>0 or rest<>0 order by id")},
                "该供应商的余额不为0,是否要删除?");
    t.accountingHidesMoney = true;

    t.editClass = QStringLiteral("Tfrprovideredit");
    t.editCaption = S("供应商资料录入修改");
    // Edit9 here is the read-only balance; it is left out of enterOrder, so Enter ends at Edit8
    // and moves to Button1.
    t.boxes = {code(), name(), tel(), fax(), mobile(), email(), address(), contact(),
               box("Edit9", "累计余额", "balance", BoxKind::Balance, "0")};
    t.enterOrder = {QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit1"), QStringLiteral("Edit5"),
                    QStringLiteral("Edit4"), QStringLiteral("Edit6"), QStringLiteral("Edit7"), QStringLiteral("Edit8")};
    t.enterEnd = QStringLiteral("Button1");
    t.copyCaption = S("新增时复制上一记录内容");
    t.balanceNeedsRights = true;
    t.nameOnAdd = NameRule::Ask;
    t.nameOnModify = NameRule::Ask;
    return t;
}

PartnerTable makeAccounts() {
    PartnerTable t;
    MasterTable& m = t.list;
    m = listOf("bank", "AQbank", "TFrbank", "现金银行帐", "若要选取现金银行资料到某单据，单击“选中”或双击某行即可。", 10);
    // The only list whose search matches from the start of the text; it also sets no orderBy.
    m.searchOptions = contactOptions("名称", Match::Prefix);
    m.columns = accountColumns("编号", "名称", "收款", "付款");
    m.columns << col("tel", "电话") << col("persondeal", "联系人") << col("email", "E_mail") << col("addr", "地址")
              << col("remark", "备注");
    m.pickBoxes = boxes({{1, "Edit10"}, {3, "Edit10"}, {5, "Edit10"}, {7, "Edit10"}, {14, "Edit10"}, {16, "Edit3"},
                         {19, "Edit10"}, {29, "Edit10"}, {37, "Edit2"}, {38, "Edit1"}});
    // Codes 24 and 28 write the current document line; neither appears in pickBoxes below.
    t.lineCodes = {kReceiptLineCaller, kPaymentLineCaller};
    // The empty year condition makes the year table print every account, with no filter or
    // ordering.
    accountList(t, 4,
                {QStringLiteral("Tfrrbank"), S("现金银行情况表"), S("现金银行名称"),
                 {S("期初结转"), S("收款累计"), S("扣除累计"), S("付款累计"), S("累计结余")},
                 S("月现金银行月结表"), S("月现金银行年结表"), QString()},
                "该银行帐户的余额不为0,是否要删除?");
    // Replaces the default "退出" caption of the exit button.
    t.exitCaption = S("返回");

    t.editClass = QStringLiteral("Tfrbankedit");
    t.editCaption = S("现金银行资料录入修改");
    // Telephone precedes name in this window, and enterOrder follows it (Edit2, Edit1, Edit3).
    // Edit5 is the remark box here, not fax.
    t.boxes = {code(),
               tel(),
               name(),
               box("Edit4", "帐号", "accno", BoxKind::Text),
               box("Edit9", "累计余额", "balance", BoxKind::Balance, "0"),
               box("ComboBox1", "币种", "hbzl", BoxKind::Currency, "RMB"),
               email(),
               address(),
               contact(),
               box("Edit5", "备注", "remark", BoxKind::Text)};
    t.enterOrder = {QStringLiteral("Edit2"), QStringLiteral("Edit1"),     QStringLiteral("Edit3"), QStringLiteral("Edit4"),
                    QStringLiteral("Edit9"), QStringLiteral("ComboBox1"), QStringLiteral("Edit6"), QStringLiteral("Edit7"),
                    QStringLiteral("Edit8"), QStringLiteral("Edit5")};
    // The Enter chain ends at Button2, where the other windows end at Button1.
    t.enterEnd = QStringLiteral("Button2");
    t.copyCaption = S("新增时复制上一记录内容");
    t.nameOnAdd = NameRule::Refuse;
    t.nameOnModify = NameRule::Ask;
    return t;
}

PartnerTable makeEmployees() {
    PartnerTable t;
    MasterTable& m = t.list;
    m = listOf("employee", "AQemployee", "TFremployee", "员工档案资料", "若要选取员工资料到某单据，单击“选中”或双击某行即可。", 6);
    m.gridHint = S("双击选择员工名到明细单");
    // Twelve options: three dates use Match::Date, all others Match::Contains.
    auto text = [](const char* label, const char* column) {
        return SearchOption{S(label), QString::fromLatin1(column), Match::Contains};
    };
    auto date = [](const char* label, const char* column) {
        return SearchOption{S(label), QString::fromLatin1(column), Match::Date};
    };
    m.searchOptions = {text("工号", "id"),       text("姓名", "name"),   text("身份证号", "scode"),
                       text("所在部门", "szbm"), text("文化程度", "whcd"), text("籍贯", "zg"),
                       text("性别", "xb"),       date("出生年月", "csny"), date("进厂日期", "rcrq"),
                       date("离厂日期", "lcrq"), text("电话", "tel"),    text("手机", "movetel")};
    // Needed because listOf's default "编号" is not a caption among these options.
    m.defaultOption = S("工号");
    m.columns = {col("id", "编号"),        col("name", "姓名"),       col("xb", "性别"),        col("csny", "出生年月"),
                 col("whcd", "文化程序"),  col("zg", "籍贯"),         col("scode", "身份证号"), col("szbm", "所在部门"),
                 col("addr", "通信地址"),  col("tel", "电话"),        col("movetel", "手机"),   col("email", "email"),
                 col("mz", "民族"),        col("zkck", "健康状况"),   col("high", "身高"),      col("hyzk", "婚姻状况"),
                 col("school", "毕业院校"), col("tczy", "特长专业"),  col("addrf", "家庭住址"), col("zw", "职务"),
                 col("rcrq", "入厂时间"),  col("lcrq", "离厂时间"),   col("ddrq", "调动时间")};
    // Twenty caller codes all fill Edit16, with the trimmed name instead of the row's key.
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 14, 17, 18, 19, 20, 24, 28, 29, 35, 36})
        m.pickBoxes.insert(code, QStringLiteral("Edit16"));
    m.pickField = QStringLiteral("name");
    m.trimPick = true;
    // The employee list has no prints, starts without a search and lets its caller stay usable.
    t.prints = ListPrints::Disabled;
    t.searchOnShow = false;
    t.optionChangeClearsText = true;
    t.resetsCallerOnPick = true;
    t.holdsCaller = false;
    t.editsWithoutCaller = true;

    t.editClass = QStringLiteral("Tfremployeeedit");
    t.editCaption = S("员工资料录入修改");
    t.heading = S("员工档案表");
    // The two hidden date boxes are still read and written, and both are listed in enterOrder.
    Box hidden1 = box("MElcrq", "离厂日期", "lcrq", BoxKind::Date);
    hidden1.hidden = true;
    Box hidden2 = box("MEddrq", "调动日期", "ddrq", BoxKind::Date);
    hidden2.hidden = true;
    Box height = box("Ehigh", "身高", "high", BoxKind::Whole, "0");
    height.suffix = QStringLiteral("cm");
    // When left, "  42" becomes "000042", and "1234567" is cut to its last six characters,
    // "234567".
    Box number = box("Eid", "工号", "id", BoxKind::Text);
    number.padTo = 6;
    // Both dates start at today and are required, so a save is refused until each holds a valid
    // date.
    Box birth = box("MEcsny", "出生年月", "csny", BoxKind::Date, "today");
    birth.required = true;
    Box entry = box("MErcrq", "进厂日期", "rcrq", BoxKind::Date, "today");
    entry.required = true;
    // The two memos, Mremark and Mygdd, are not in the Enter chain.
    t.boxes = {number,
               box("Ename", "姓名", "name", BoxKind::Text),
               choice("CBxb", "性别", "xb", "男", {"男", "女"}),
               box("Emz", "民族", "mz", BoxKind::Text, "汉族"),
               birth,
               box("Ezkck", "健  康", "zkck", BoxKind::Text, "正常"),
               height,
               box("Ezg", "籍贯", "zg", BoxKind::Text),
               choice("CBhyzk", "婚姻状况", "hyzk", "未婚", {"未婚", "已婚", "离婚"}),
               choice("CBwhcd", "文化程度", "whcd", "初中",
                      {"博士", "硕士", "大学", "大专", "中专", "中技", "高中", "初中", "小学"}),
               box("Eschool", "毕业院校", "school", BoxKind::Text),
               box("Etczy", "特长及专业", "tczy", BoxKind::Text),
               box("Eaddr", "通讯地址", "addr", BoxKind::Text),
               box("Escode", "身份证号码", "scode", BoxKind::Text),
               box("Eaddrf", "家庭住址", "addrf", BoxKind::Text),
               box("Etel", "联系电话", "tel", BoxKind::Phone),
               box("Eemail", "E-mail", "email", BoxKind::Text),
               box("Emovetel", "手机", "movetel", BoxKind::Phone),
               box("Eszbm", "所在部门", "szbm", BoxKind::Text),
               box("Ezw", "职务", "zw", BoxKind::Text),
               entry,
               hidden1,
               hidden2,
               box("Mremark", "本人简历", "remark", BoxKind::Memo),
               box("Mygdd", "调动记录", "ygdd", BoxKind::Memo)};
    // Twenty-three boxes, from Eid through the hidden MEddrq, then the Bpost button.
    for (const char* n : {"Eid", "Ename", "CBxb", "Emz", "MEcsny", "Ezkck", "Ehigh", "Ezg", "CBhyzk", "CBwhcd", "Eschool",
                          "Etczy", "Eaddr", "Escode", "Eaddrf", "Etel", "Eemail", "Emovetel", "Eszbm", "Ezw", "MErcrq",
                          "MElcrq", "MEddrq"})
        t.enterOrder << QString::fromLatin1(n);
    t.enterEnd = QStringLiteral("Bpost");
    // Needed because there is no Edit2 box in this window.
    t.addFocus = QStringLiteral("Ename");
    t.photo = true;
    t.stepButtons = true;
    // Employees may be saved without a code or with a code another record holds.
    t.codeRequired = false;
    t.codeUnique = false;
    t.nameOnAdd = NameRule::Ask;
    t.nameOnModify = NameRule::Ask;
    // A repeated name only asks, on add and on modify, with this question in place of the default
    // one.
    t.nameQuestion = S("该姓名已存在,是否要保存这次修改?");
    return t;
}

PartnerTable makeDepartments() {
    PartnerTable t;
    MasterTable& m = t.list;
    m = listOf("branch", "AQbranch", "TFrbranch", "部门信息", "若要选取部门资料到某单据，单击“选中”或双击某行即可。", 10);
    m.gridHint = S("要模糊查找,先点击查找列");
    m.searchOptions = contactOptions("名称", Match::Contains);
    m.orderBy = QStringLiteral("id");
    m.columns = {col("id", "编号"), col("name", "名称"), col("tel", "电话"), col("movetel", "手机"),
                 col("persondeal", "联系人"), col("email", "email")};
    // Caller codes 12 and 33 fill Edit9; the rest fill Edit2.
    m.pickBoxes = boxes({{2, "Edit2"}, {4, "Edit2"}, {6, "Edit2"}, {8, "Edit2"}, {12, "Edit9"}, {13, "Edit2"}, {33, "Edit9"},
                         {35, "Edit2"}, {36, "Edit2"}});
    // Selects the department list print (runDepartmentList) instead of the account tables.
    t.prints = ListPrints::Departments;

    t.editClass = QStringLiteral("Tfrbranchedit");
    t.editCaption = S("部门信息录入修改");
    // The eight contact boxes with no balance and no money rights; the Enter chain matches the
    // suppliers'.
    t.boxes = {code(), name(), tel(), fax(), mobile(), email(), address(), contact()};
    t.enterOrder = {QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit1"), QStringLiteral("Edit5"),
                    QStringLiteral("Edit4"), QStringLiteral("Edit6"), QStringLiteral("Edit7"), QStringLiteral("Edit8")};
    t.enterEnd = QStringLiteral("Button1");
    t.copyCaption = S("新增时复制上一记录内容");
    t.nameOnAdd = NameRule::Ask;
    t.nameOnModify = NameRule::Ask;
    return t;
}

} // namespace

// Linear search through boxes; returns the first box with that object name, or null. The pointer
// stays valid for as long as the PartnerTable lives, which for the accessors below is the whole
// program.
const Box* PartnerTable::box(const QString& name) const {
    for (const Box& b : boxes)
        if (b.name == name) return &b;
    return nullptr;
}

// Same search by column, first match or null; for employees boxOf("lcrq") returns the hidden
// MElcrq box.
const Box* PartnerTable::boxOf(const QString& column) const {
    for (const Box& b : boxes)
        if (b.column == column) return &b;
    return nullptr;
}

const PartnerTable& customers() {
    // A function-local static, built on first call and initialized once even if several threads
    // call at the same time; every later call returns the same object.
    static const PartnerTable t = makeCustomers();
    return t;
}
const PartnerTable& suppliers() {
    static const PartnerTable t = makeSuppliers();
    return t;
}
const PartnerTable& accounts() {
    static const PartnerTable t = makeAccounts();
    return t;
}
const PartnerTable& employees() {
    static const PartnerTable t = makeEmployees();
    return t;
}
const PartnerTable& departments() {
    static const PartnerTable t = makeDepartments();
    return t;
}

} // namespace masterdata::partners
