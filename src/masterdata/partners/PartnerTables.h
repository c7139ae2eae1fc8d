#pragma once
// The partner masters as descriptions: customers, suppliers and processors, cash and bank
// accounts, employees and departments. One description says what the list shows and searches,
// which rights and prints it has, what its delete asks, what a pick writes, which boxes its edit
// window holds and how a save checks codes and names. The shared list, edit window and record
// book do the rest.
#include "masterdata/frame/MasterList.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace masterdata::partners {

// How an edit box takes and shows its column.
enum class BoxKind {
    Text,       // free text
    Digits,     // digits only (codes)
    Phone,      // digits and "-"
    Decimal,    // digits and "."; empty becomes "0" when left (rates)
    Whole,      // digits only; empty becomes "0" when left (height)
    Memo,       // several lines
    Choice,     // a combo box of fixed items that also takes typed text
    Country,    // a combo box of the common countries
    Currency,   // a combo box of the currencies; with a rate box, a chosen currency fills the rate
    Date,       // a masked date box; a double click opens the date picker
    Balance,    // the running balance: read-only, two decimals, never written
};

struct Box {
    QString name;            // object name ("Edit2")
    QString label;           // its label ("编号")
    QString column;          // the column it shows and writes
    BoxKind kind = BoxKind::Text;
    QString initial;         // its text for a new record (for a date box: "today" or empty)
    QStringList items;       // Choice
    bool hidden = false;     // hidden with its label
    bool required = false;   // a date box left without a valid date is refused
    int padTo = 0;           // when left: trimmed, zero-padded on the left and cut to its last padTo characters
    QString suffix;          // a unit shown after the box ("cm")
    bool numeric() const { return kind == BoxKind::Decimal || kind == BoxKind::Whole; }
};

// What a save does with a name that another record holds.
enum class NameRule { Refuse, Ask };

// The month and year tables of the accounts (customers, suppliers, cash/bank accounts).
struct AccountTables {
    QString layout;               // "Tfrrcustomer"
    QString designTitle;          // title of the layout as designed ("客户资料")
    QString nameCaption;          // "客户名称"
    QStringList moneyCaptions;    // rest, amount_y, deduck_y, pay_y, balance columns
    QString monthTitle;           // after "<year>年<month>": "月客户月结表"
    QString yearTitle;            // "月客户年结表"
    QString yearCondition;        // the year table's lines after "SELECT * from <table>"; empty: none
};

enum class ListPrints { None, AccountTables, Departments, Disabled };

struct PartnerTable {
    MasterTable list;
    // Data rights of the list as permit numbers (view, change, print of money); 0: no rights test.
    int viewRight = 0, changeRight = 0, printRight = 0;
    QList<int> moneyColumns;            // grid columns of the account
    bool accountingHidesMoney = false;  // zwbj false hides the money columns and the tables
    ListPrints prints = ListPrints::None;
    AccountTables accounts;
    QString exitCaption = QStringLiteral("退出");
    bool searchOnShow = true;           // false: the list shows its query as it stands
    bool optionChangeClearsText = false;
    // Picks: box codes are in list.pickBoxes; these codes write the current document line
    // (AQoutdetail) instead.
    QSet<int> lineCodes;
    bool resetsCallerOnPick = false;
    bool holdsCaller = true;            // false: the caller owns the list and stays usable
    bool editsWithoutCaller = false;    // "选中" without a caller opens the edit window
    QString balanceQuestion;            // delete: asked when the balance is not 0; empty: never

    // Edit window.
    QString editClass;                  // "Tfrcustomeredit"
    QString editCaption;
    QString heading;                    // group or heading text; empty: none
    QVector<Box> boxes;                 // in layout order
    QStringList enterOrder;             // Enter moves through these boxes ...
    QString enterEnd;                   // ... then to this button
    QString addFocus = QStringLiteral("Edit2");   // the box that takes the focus for a new record
    QString copyCaption;                // the check box that keeps the boxes on "新增"
    bool lockCheck = false;             // the check box "修改" that unlocks the boxes
    bool balanceNeedsRights = false;    // the balance box follows printRight and zwbj
    bool mailLink = false;              // e-mail tested on leaving; double click or "发E-mail" mails
    bool photo = false;                 // a photo per record under picture/photo/<trimmed code>.jpg
    // "添加" (Bappend), "上移" (Button2), "下移" (Button1) and "返回" (Button3) in place of "新增",
    // the four navigation buttons and "返回" (Button5); "保存" is Bpost.
    bool stepButtons = false;

    // Save rules.
    bool codeRequired = true;           // "编号不能为空!"
    bool codeUnique = true;             // "该编号已存在,不能再录入！ "
    NameRule nameOnAdd = NameRule::Ask;
    NameRule nameOnModify = NameRule::Ask;
    QString nameQuestion = QStringLiteral("该名称已存在,是否要保存这次修改?");
    bool zeroBalanceOnAdd = false;

    const Box* box(const QString& name) const;
    const Box* boxOf(const QString& column) const;
};

const PartnerTable& customers();     // TFrcustomer
const PartnerTable& suppliers();     // TFrprovider: suppliers, processors, carton suppliers
const PartnerTable& accounts();      // TFrbank: cash and bank accounts
const PartnerTable& employees();     // TFremployee
const PartnerTable& departments();   // TFrbranch

// Caller codes of the line picks of the account list (receipt, payment and transfer lines).
constexpr int kReceiptLineCaller = 24;
constexpr int kPaymentLineCaller = 28;

} // namespace masterdata::partners
