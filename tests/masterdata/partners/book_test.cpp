// The partner masters without windows: searches, keys, the save rules with their texts, and the
// delete chain with the password and balance questions.
#include "partners_fixture.h"
#include "storedrow.h"

#include "kit/sys/Errors.h"
#include "masterdata/frame/Search.h"
#include "masterdata/partners/PartnerBook.h"
#include "masterdata/partners/PartnerTables.h"
#include "masterdata/partners/PartnerWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace masterdata::partners;
using kit::ui::Button;

namespace {

// The partner tests use the fixture unchanged and add cases only.
class BookTest : public fabtest::PartnerTest {};

// ------------------------------------------------------------------ search

TEST_F(BookTest, SearchesOfEachList) {
    // The names hold a quote, a percent sign and the text "老王", so the searches can show how
    // quoting and LIKE wildcards behave.
    addRow("customer", "000001", "C01", "王记玩具");
    addRow("customer", "000002", "C02", "李氏'塑料");
    addRow("customer", "000003", "C10", "100%纯棉");
    addRow("customer", "000004", "C03", "老王");
    // persondeal 张_三 and 张三 both match the search "张_", because the underscore keeps its LIKE
    // meaning of any one character.
    con().execRaw("UPDATE customer SET persondeal='张_三' WHERE intno='000004'");
    con().execRaw("UPDATE customer SET persondeal='张三' WHERE intno='000001'");
    // Accounts: rows in table order, not in code order.
    addRow("bank", "0000000002", "2101", "招商中国");
    addRow("bank", "0000000003", "102", "中国工商银行");
    addRow("bank", "0000000004", "1", "中国银行");
    addRow("provider", "0000000001", "0012", "五金行");
    addRow("provider", "0000000002", "12", "胶袋厂");
    addRow("branch", "0000000002", "20", "装配车间");
    addRow("branch", "0000000001", "10", "注塑车间");
    struct Case {
        const PartnerTable& table;
        const char* option;
        const char* text;
        QStringList ids;
    };
    // A quote is matched as text, surrounding spaces are trimmed, and % and _ act as wildcards.
    // Case does not matter ("c1" finds C10). Account codes and names match from the start: "10"
    // finds 101 and 102 but not 2101, and "中国" skips 招商中国. Supplier codes match inside: "12" finds
    // 0012.
    const Case cases[] = {
        {customers(), "编号", "", {"C01", "C02", "C03", "C10"}},   // all, by code
        {customers(), "客户名", "王", {"C01", "C03"}},
        {customers(), "客户名", "'", {"C02"}},                      // a quote is text
        {customers(), "客户名", " 李氏'塑 ", {"C02"}},
        {customers(), "客户名", "100%", {"C10"}},
        {customers(), "客户名", "%", {"C01", "C02", "C03", "C10"}},   // LIKE's wildcards
        {customers(), "联系人", "张_", {"C01", "C03"}},
        {customers(), "编号", "c1", {"C10"}},
        {accounts(), "编号", "10", {"101", "102"}},               // a prefix: not 2101
        {accounts(), "编号", "", {"101", "2101", "102", "1"}},    // table order
        {accounts(), "名称", "中国", {"102", "1"}},               // Chinese prefix, not 招商中国
        {accounts(), "名称", "中国工", {"102"}},
        {accounts(), "名称", "国", {}},
        {accounts(), "名称", "'", {}},
        {suppliers(), "编号", "12", {"0012", "12"}},
        {suppliers(), "供应商", "胶", {"12"}},
        {departments(), "编号", "", {"10", "20"}},
        {departments(), "名称", "车间", {"10", "20"}},
    };
    // Each case gets a fresh list window on the stack. WA_DeleteOnClose is turned off so closing
    // it cannot delete a stack object.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 [%3]").arg(c.table.list.table, c.option, c.text).toStdString());
        PartnerList w(dm(), c.table);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.ComboBox1->setCurrentText(QString::fromUtf8(c.option));
        w.Edit1->setText(QString::fromUtf8(c.text));
        // ToolButton6 runs the search over the chosen option and text.
        w.tool("ToolButton6")->click();
        EXPECT_EQ(column(*w.dataset(), "id"), c.ids);
    }
    // None of these searches may put up a message.
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// Dates in the search box must be whole, real dates. Spaces are trimmed and a month or day without
// its leading zero is read, but an impossible date, a time part or plain text is refused with a
// message. A refusal leaves the list and its SQL as they were.
TEST_F(BookTest, EmployeeSearchByTextAndStrictDates) {
    addRow("employee", "000001", "000001", "张三");
    addRow("employee", "000002", "000002", "李四");
    addRow("employee", "000003", "000003", "小张");
    con().execRaw("UPDATE employee SET csny='1990-05-01', rcrq='2020-03-02', xb='男' WHERE intno='000001'");
    con().execRaw("UPDATE employee SET csny='1991-05-01', rcrq='2020-03-02', xb='女' WHERE intno='000002'");
    con().execRaw("UPDATE employee SET xb='男' WHERE intno='000003'");
    TFremployee w(dm());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    struct Case {
        const char* option;
        const char* text;
        QStringList ids;   // empty with refusal: the list as it was
        const char* refusal;
    };
    const Case cases[] = {
        {"姓名", "张", {"000001", "000003"}, nullptr},
        {"工号", "", {"000001", "000002", "000003"}, nullptr},
        {"性别", "女", {"000002"}, nullptr},
        {"出生年月", "1990-05-01", {"000001"}, nullptr},
        {"出生年月", " 1990-5-1 ", {"000001"}, nullptr},
        {"进厂日期", "2020-03-02", {"000001", "000002"}, nullptr},
        {"离厂日期", "2020-03-02", {}, nullptr},
        {"出生年月", "1990-13-01", {}, "1990-13-01是无效日期!"},
        {"出生年月", "1990-02-30", {}, "1990-02-30是无效日期!"},
        {"进厂日期", "2020-03-02 08:00", {}, "2020-03-02 08:00是无效日期!"},
        {"离厂日期", "'", {}, "'是无效日期!"},
    };
    // Starting on 姓名/李 makes the first case change the option, so the emptying of the search box
    // is checked at least once.
    w.ComboBox1->setCurrentText("姓名");
    w.Edit1->setText("李");
    w.search();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 [%2]").arg(c.option, c.text).toStdString());
        prompts.clear();
        // Only a real change of option empties the search box, so the check is skipped when the
        // option stays.
        const bool changed = w.ComboBox1->currentText() != QString::fromUtf8(c.option);
        w.ComboBox1->setCurrentText(QString::fromUtf8(c.option));
        if (changed) { EXPECT_EQ(w.Edit1->text(), ""); }   // changing the column empties the search box
        w.Edit1->setText(QString::fromUtf8(c.text));
        // The SQL and rows from before the search are kept so a refused date can be shown to leave
        // both unchanged.
        const QString before = w.dataset()->sql();
        const QStringList rows = column(*w.dataset(), "id");
        w.search();
        if (c.refusal) {
            EXPECT_EQ(prompts.texts(), QStringList({QString::fromUtf8(c.refusal)}));
            EXPECT_EQ(w.dataset()->sql(), before);
            EXPECT_EQ(column(*w.dataset(), "id"), rows);
        } else {
            EXPECT_TRUE(prompts.texts().isEmpty());
            EXPECT_EQ(column(*w.dataset(), "id"), c.ids);
        }
    }
    // The statement binds the date; the column comes from the fixed list.
    auto s = masterdata::buildSearch("employee", employees().list.searchOptions, "出生年月", "1990-05-01", "");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sql(), "SELECT * from employee\nWHERE (csny=:p1)");
    EXPECT_EQ(s->params.value("p1").toDate(), QDate(1990, 5, 1));
    EXPECT_THROW(masterdata::buildSearch("employee", employees().list.searchOptions, "出生年月", "x", ""), kit::ConvertError);
}

// ------------------------------------------------------------------ keys

TEST_F(BookTest, KeysAndProposedCodesArePaddedPerTable) {
    // Keys are padded per table: six digits for customers and employees, ten for the rest.
    // Accounts start at 0000000002 because key 1 is taken by the delivered account 101. After the
    // highest key is added, the next key is one more, e.g. 0000000099 → 0000000100.
    struct Case {
        const PartnerTable& table;
        const char* first;
        const char* last;
        const char* after;
    };
    const Case cases[] = {{customers(), "000001", "000009", "000010"},
                          {employees(), "000001", "000009", "000010"},
                          {suppliers(), "0000000001", "0000000009", "0000000010"},
                          {accounts(), "0000000002", "0000000099", "0000000100"},   // the delivered "101" is key 1
                          {departments(), "0000000001", "0000000009", "0000000010"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.list.table.toStdString());
        PartnerBook book(dm(), c.table);
        EXPECT_EQ(book.nextKey(), c.first);
        // The proposed code in add mode equals the next key.
        EXPECT_EQ(book.addDefaults().value("id"), c.first);
        addRow(c.table.list.table, c.last, "x", "x");
        EXPECT_EQ(book.nextKey(), c.after);
    }
}

// ------------------------------------------------------------------ save

class SaveTest : public BookTest {
protected:
    // Saves a form in add mode ("T") or modify mode on the row of key; the prompts answer in order.
    SaveResult save(const PartnerTable& t, const QString& mode, const QString& key, PartnerForm f,
                    std::initializer_list<Button> answers = {}) {
        // The edit mode and key live in the shared app state that save reads, so they are set
        // before the form is built. In modify mode ("F") the list must stand on the key.
        PartnerBook book(dm(), t);
        app::state().recordEditMode = mode;
        app::state().recordKey = key;
        if (mode == "F") standOn(&book.list(), t.list.table, key);
        // Answers are queued in the order the save asks its questions.
        for (Button b : answers) prompts.answer(b);
        // The form starts from the add defaults or the current row, and the case's entries
        // overwrite matching fields.
        PartnerForm full = mode == "T" ? book.addDefaults() : book.fromCurrent();
        for (auto it = f.begin(); it != f.end(); ++it) full.insert(it.key(), it.value());
        return book.save(full);
    }
};

TEST_F(SaveTest, CodeAndNameRulesPerTable) {
    addRow("customer", "000001", "1", "甲厂");
    addRow("customer", "000002", "2", "乙厂");
    addRow("provider", "0000000001", "0012", "五金行");
    addRow("bank", "0000000002", "102", "工行");
    addRow("branch", "0000000001", "10", "注塑");
    addRow("employee", "000001", "000001", "张三");
    const QString saved = "数据保存完毕！ ";
    const QString codeTaken = "该编号已存在,不能再录入！ ";
    const QString nameTaken = "该名称已存在,不能再录入！ ";
    const QString nameAsk = "该名称已存在,是否要保存这次修改?";
    struct Case {
        const char* what;
        const PartnerTable& table;
        const char* mode;
        const char* key;
        const char* id;
        const char* name;
        std::initializer_list<Button> answers;
        QStringList texts;
        bool saved;
        const char* focus;
    };
    // The cases share one database, so rows saved by earlier cases are there for later ones. Exact
    // names differ on a trailing space. Customers and accounts refuse a taken name on add, while
    // suppliers, departments and employees ask, and renaming always asks. Codes compare whole:
    // supplier 12 stands beside 0012 and department 1 beside 10. Employee numbers may repeat.
    const Case cases[] = {
        {"empty code", customers(), "T", "", "", "新厂", {}, {"编号不能为空!"}, false, "id"},
        {"customer code taken", customers(), "T", "", "1", "新厂", {}, {codeTaken}, false, "id"},
        {"customer name refused on add", customers(), "T", "", "9", "甲厂", {}, {nameTaken}, false, "name"},
        {"names compare exactly", customers(), "T", "", "9", "甲厂 ", {}, {saved}, true, ""},
        {"customer keeps its own code and name", customers(), "F", "000001", "1", "甲厂", {}, {saved}, true, ""},
        {"customer takes another's code", customers(), "F", "000001", "2", "甲厂", {}, {codeTaken}, false, "id"},
        {"customer renamed, cancelled", customers(), "F", "000001", "1", "乙厂", {Button::Cancel}, {nameAsk}, false, "name"},
        {"customer renamed, confirmed", customers(), "F", "000002", "2", "甲厂", {Button::Ok}, {nameAsk, saved}, true, ""},
        {"supplier 12 beside 0012", suppliers(), "T", "", "12", "新行", {}, {saved}, true, ""},
        {"supplier code taken", suppliers(), "T", "", "0012", "新行2", {}, {codeTaken}, false, "id"},
        {"supplier name asked on add", suppliers(), "T", "", "13", "五金行", {Button::Ok}, {nameAsk, saved}, true, ""},
        {"account name refused on add", accounts(), "T", "", "103", "工行", {}, {nameTaken}, false, "name"},
        {"account renamed asks", accounts(), "F", "0000000001", "101", "工行", {Button::Cancel}, {nameAsk}, false, "name"},
        {"department 1 beside 10", departments(), "T", "", "1", "装配", {}, {saved}, true, ""},
        {"department code taken", departments(), "T", "", "10", "喷油", {}, {codeTaken}, false, "id"},
        {"department name asked", departments(), "T", "", "3", "注塑", {Button::Cancel}, {nameAsk}, false, "name"},
        {"employee number may repeat", employees(), "T", "", "000001", "李四", {}, {saved}, true, ""},
        {"employee name asked", employees(), "T", "", "000009", "张三", {Button::Cancel}, {"该姓名已存在,是否要保存这次修改?"}, false, "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        const int before = count("SELECT count(*) FROM " + c.table.list.table);
        SaveResult r = save(c.table, c.mode, c.key, {{"id", c.id}, {"name", QString::fromUtf8(c.name)}}, c.answers);
        EXPECT_EQ(prompts.texts(), c.texts);
        EXPECT_EQ(r.saved, c.saved);
        EXPECT_EQ(r.focus, QString(c.focus));
        // Only a successful add raises the row count by one; a modify leaves it.
        const bool added = c.saved && QString(c.mode) == "T";
        EXPECT_EQ(count("SELECT count(*) FROM " + c.table.list.table), before + (added ? 1 : 0));
        if (c.saved) {
            // A successful save switches to modify mode and points recordKey at the saved row,
            // which is how the stored name is looked up.
            EXPECT_EQ(app::state().recordEditMode, "F");
            EXPECT_EQ(str(QString("SELECT name FROM %1 WHERE intno='%2'").arg(c.table.list.table, app::state().recordKey)),
                      QString::fromUtf8(c.name));
        }
    }
}

TEST_F(SaveTest, AddWritesTheBoxesAndAKeyThenASecondSaveModifies) {
    // A USD row in hbzl gives the typed currency USD a row to name.
    con().execRaw("INSERT INTO hbzl (intno, name, hbhl) VALUES ('0000000002', 'USD', 7.1234)");
    PartnerBook book(dm(), customers());
    app::state().recordEditMode = "T";
    // The date is passed in, so custdate defaults to 2026-03-09 instead of today.
    PartnerForm f = book.addDefaults(QDate(2026, 3, 9));
    EXPECT_EQ(f.value("custdate"), "2026-03-09");
    EXPECT_EQ(f.value("nation"), "中国");
    EXPECT_EQ(f.value("hbzl"), "RMB");
    EXPECT_EQ(f.value("sprate"), "0");
    EXPECT_EQ(f.value("balance"), "0");
    // Every box typed, each with a value of its own; the balance is shown only, never written.
    const PartnerForm typed = {{"name", "新客户"},      {"tel", "0769-1"},     {"fax", "0769-2"},   {"movetel", "13800000001"},
                               {"email", "a@fab.cn"},   {"addr", "东莞长安"},  {"persondeal", "张三"}, {"url", "www.a.cn"},
                               {"accounts", "6222-01"}, {"bankname", "工行"},  {"taxh", "441900"},  {"nation", "香港"},
                               {"hbzl", "USD"},         {"sprate", "7.12"},    {"remark", "第一行\n第二行"}, {"balance", "99"}};
    for (auto it = typed.begin(); it != typed.end(); ++it) f.insert(it.key(), it.value());
    // The first save takes key 000001 and uses it as the code too, since no id was typed. It then
    // reopens the customer list over the whole table and positions the list on the new row.
    ASSERT_TRUE(book.save(f).saved);
    EXPECT_EQ(app::state().recordKey, "000001");
    EXPECT_EQ(dm().Aqcustomer->sql(), "SELECT * from customer ");
    EXPECT_EQ(dm().Aqcustomer->fieldByName("intno").asString(), "000001");   // the list stands on it
    // The typed balance of 99 is not written; the balance stays 0.
    EXPECT_TRUE(fabtest::rowHolds(
        con(), "customer", "intno='000001'", {},
        {{"id", "000001"},        {"name", "新客户"},         {"tel", "0769-1"},      {"fax", "0769-2"},
         {"movetel", "13800000001"}, {"email", "a@fab.cn"},   {"addr", "东莞长安"},   {"persondeal", "张三"},
         {"custdate", QDate(2026, 3, 9)}, {"url", "www.a.cn"}, {"accounts", "6222-01"}, {"bankname", "工行"},
         {"taxh", "441900"},      {"nation", "香港"},          {"hbzl", "USD"},        {"sprate", 7.12},
         {"remark", "第一行\n第二行"}, {"balance", 0}}));

    // A second save modifies the row just added: every box changed.
    const PartnerForm changed = {{"id", "C9"},           {"name", "改名"},     {"tel", "0769-3"},    {"fax", "0769-4"},
                                 {"movetel", "13800000002"}, {"email", "b@fab.cn"}, {"addr", "深圳"},  {"persondeal", "李四"},
                                 {"custdate", "2026-04-01"}, {"url", "www.b.cn"}, {"accounts", "6222-02"}, {"bankname", "农行"},
                                 {"taxh", "441901"},     {"nation", "日本"},   {"hbzl", "RMB"},      {"sprate", "1"},
                                 {"remark", "改过"}};
    // The same form is saved again. The first save left modify mode set, so this second save
    // updates row 000001 instead of adding one.
    for (auto it = changed.begin(); it != changed.end(); ++it) f.insert(it.key(), it.value());
    ASSERT_TRUE(book.save(f).saved);
    EXPECT_EQ(count("SELECT count(*) FROM customer"), 1);
    const fabtest::StoredColumns modified = {
        {"id", "C9"},             {"name", "改名"},            {"tel", "0769-3"},      {"fax", "0769-4"},
        {"movetel", "13800000002"}, {"email", "b@fab.cn"},     {"addr", "深圳"},       {"persondeal", "李四"},
        {"custdate", QDate(2026, 4, 1)}, {"url", "www.b.cn"},  {"accounts", "6222-02"}, {"bankname", "农行"},
        {"taxh", "441901"},       {"nation", "日本"},          {"hbzl", "RMB"},        {"sprate", 1},
        {"remark", "改过"}};
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "intno='000001'", {}, modified));
    // A rate or a date that cannot be read stops the save before anything is written.
    f.insert("name", "又改");
    f.insert("sprate", "1.2.3");
    EXPECT_THROW(book.save(f), kit::ConvertError);
    f.insert("sprate", "1");
    f.insert("custdate", "2026-13-01");
    EXPECT_THROW(book.save(f), kit::ConvertError);
    EXPECT_TRUE(fabtest::rowHolds(con(), "customer", "intno='000001'", {}, modified));
}

TEST_F(SaveTest, WithoutTheChangeRightNothingIsSaved) {
    // Operator 201 is logged in; for customers the save is refused with the no-right message and
    // nothing is written.
    addOperator("201", "111101");
    loginAs("201");
    SaveResult r = save(customers(), "T", "", {{"id", "5"}, {"name", "新"}});
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(prompts.texts(), QStringList({"该用户无权使用此功能！"}));
    EXPECT_EQ(count("SELECT count(*) FROM customer"), 0);
    // Departments and employees carry no data rights.
    EXPECT_TRUE(save(departments(), "T", "", {{"id", "5"}, {"name", "新"}}).saved);
}

// ------------------------------------------------------------------ delete

TEST_F(BookTest, DeleteAsksThePasswordThenTheBalanceQuestion) {
    struct Case {
        const PartnerTable& table;
        double balance;
        const char* password;
        std::optional<Button> answer;
        QStringList texts;
        bool deleted;
    };
    const QString wrong = "输入操作员密码错误！";
    // A wrong or empty password stops the delete; " pw " with spaces passes. A nonzero balance
    // asks a per-table question that Cancel refuses and Ok confirms, while a zero balance asks
    // nothing. A department's balance is never asked about.
    const Case cases[] = {
        {customers(), 0, "pw", {}, {}, true},
        {customers(), 12.5, "bad", {}, {wrong}, false},
        {customers(), 12.5, "", {}, {wrong}, false},
        {customers(), 12.5, "pw", Button::Cancel, {"该客户的余额不为0,是否要删除?"}, false},
        {customers(), -3, " pw ", Button::Ok, {"该客户的余额不为0,是否要删除?"}, true},
        {suppliers(), 1, "pw", Button::Cancel, {"该供应商的余额不为0,是否要删除?"}, false},
        {suppliers(), 1, "pw", Button::Ok, {"该供应商的余额不为0,是否要删除?"}, true},
        {accounts(), 1, "pw", Button::Cancel, {"该银行帐户的余额不为0,是否要删除?"}, false},
        {accounts(), 1, "pw", Button::Ok, {"该银行帐户的余额不为0,是否要删除?"}, true},
        {departments(), 50, "pw", {}, {}, true},   // a department's account is not looked at
        {employees(), 0, "pw", {}, {}, true},
        {employees(), 0, "x", {}, {wrong}, false},
    };
    for (const Case& c : cases) {
        const QString& table = c.table.list.table;
        SCOPED_TRACE(QString("%1 %2 %3").arg(table).arg(c.balance).arg(c.password).toStdString());
        // The table is emptied and refilled per case, and the second row shows that exactly one
        // row goes.
        con().execRaw("DELETE FROM " + table);
        addRow(table, "0000000007", "7", "某", c.balance);
        addRow(table, "0000000008", "8", "另", 0);
        // A document names partner 7 so the test can show that deleting the partner leaves the
        // document.
        con().execRaw("INSERT INTO outlist (intno, customerintno) VALUES ('0000000001', '7')");
        PartnerBook book(dm(), c.table);
        standOn(&book.list(), table, "0000000007");
        prompts.clear();
        // The password answer is queued first, because the password prompt always comes before the
        // balance question.
        prompts.answerText(QString(c.password));
        if (c.answer) prompts.answer(*c.answer);
        EXPECT_EQ(book.removeCurrent(), c.deleted);
        // Whatever the outcome, the first prompt is the password request with its caption.
        EXPECT_EQ(prompts.records.first().text, "请输入您的操作员密码,以防误操作...........");
        EXPECT_EQ(prompts.records.first().caption, "提示信息");
        EXPECT_EQ(prompts.texts(), c.texts);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE id='7'").arg(table)), c.deleted ? 0 : 1);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1").arg(table)), c.deleted ? 1 : 2);
        // Documents that name the partner stay.
        EXPECT_EQ(count("SELECT count(*) FROM outlist WHERE customerintno='7'"), 1);
        con().execRaw("DELETE FROM outlist");
    }
}

// On an empty list the password is still asked, but nothing is deleted and no message follows. An
// operator without the right gets only the no-right message, and the customer row stays.
TEST_F(BookTest, DeleteOnAnEmptyListAndWithoutTheRight) {
    PartnerBook book(dm(), customers());
    // The customer list is opened over an empty table, so there is no current row to delete.
    dm().Aqcustomer->setSql("SELECT * from customer");
    dm().Aqcustomer->open();
    prompts.answerText(QString("pw"));
    EXPECT_FALSE(book.removeCurrent());
    EXPECT_EQ(prompts.records.size(), 1);
    EXPECT_TRUE(prompts.texts().isEmpty());
    addRow("customer", "000001", "1", "甲");
    addOperator("201", "111101");
    loginAs("201");
    standOn(dm().Aqcustomer, "customer", "000001");
    prompts.clear();
    EXPECT_FALSE(book.removeCurrent());
    EXPECT_EQ(prompts.texts(), QStringList({"该用户无权使用此功能！"}));
    EXPECT_EQ(count("SELECT count(*) FROM customer"), 1);
}

} // namespace
