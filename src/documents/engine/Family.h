#pragma once
// A document family described as plain data: its tables and counter, captions, partner and
// items, warehouse rule, stock directions and shortfall mode, line rule, rights policy,
// print settings, the forms' boxes and grid columns, and the list of effects its post applies.
// One description serves every family of every subsystem (purchasing, the production floor,
// sales, outsourcing, cash and bank, customer and carton orders); the service and the
// windows read only this description.
#include "documents/engine/Effects.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

class QWidget;
namespace app {
class Tfrdm;
}
namespace kit::report {
class Report;
}

namespace documents {

class DocumentForm;
struct Family;

// How a taken counter value n becomes a document number.
enum class NumberStyle {
    Plain,    // n left-padded with "0" to 10 characters
    FifthLetter,  // the same with the fifth character replaced by the family's letter (sales "C", cartons "J")
    MonthJ,   // two-digit year and month, the letter ("J"), a five-digit serial restarting each month
    Highest,  // no counter: the highest number of the header table plus one (receipts of money)
};

struct PartnerSpec {
    QString table;            // provider, customer, branch, bank; empty: the family has no partner
    int caller = 0;           // caller code of the family's pickers
    QString codeCaption;      // "供应商号"
    QString nameCaption;      // "供应商名"
    QString notFound;         // at lookup: "查无此供应商号！"
    QString postEmpty;        // "没有选取供应商,不能过帐！"
    QString postMissing;      // "查无此供应商,不能过帐！"
    QString reverseMissing;   // "查无此供应商号,不能冲数！"
    QString reverseEmpty;     // the reversal of a document without partner code; empty: not checked
    bool readsBalance = false;
    bool lookupStops = false;    // a code not found stops the refresh and every command that runs it   // the lookup seeds the header's balance and the first line's rest
    QString noneCode;            // a code that stands for no partner at the post ("0000000000", "0")
    QString hint;                // the code box's hint; empty: by the partner table
    bool pickOnClick = false;    // a single click on the code box opens the picker (receipts)
};

enum class ItemKind { None, Material, Product, Account };

// A line column that a family's code entry sets beside the frame's fill: to a column of the
// item's row found by the code (the material's price as cost price), or to a fixed value.
struct ItemFill {
    QString column;
    QString fromItem;    // column of the item row; empty: `value`
    QVariant value;
};

struct ItemSpec {
    ItemKind kind = ItemKind::None;
    QString codeCaption;      // caption of the code entry box ("材料编号")
    QString notFound;         // "查无此材料编号！"
    bool codeEntry = true;    // the code box exists
    bool narrowPicker = true; // the material picker lists the warehouse of the combo only
    // The code entry takes the material's pieces per mould (sl_j) and moulds per jin (sl_s)
    // where it has pieces per mould (outsourcing receipts); otherwise the line's sl_j stays.
    bool moulds = false;
    int pickerCaller = 0;     // caller code of the line picker; 0: the partner's
    QVector<ItemFill> entryFill;   // the family's own columns of the code entry, written over the frame's
    QString codeHint;              // the code box's hint
};

// The running balance carried line by line at refresh.
enum class Running {
    None,   // no running balance, no payment or deduction (orders)
    Up,     // running += amount - deduction - payment (receipts, sales)
    Down,   // running -= amount + deduction + payment (returns)
    Settle, // running -= amount + deduction (receipts and payments of money)
    Received, // running += payment - deduction (transfers: the payment is what arrives)
};

struct MoneySpec {
    bool account = false;     // a cash/bank account box Edit10
    QString defaultAccount;   // "101"
    QString postMissing;      // "查无此银行编号,不能过帐！！"
    QString reverseMissing;   // "查无此银行编号,不能冲数！！"
    Running running = Running::None;
    // The running balance starts at the header's opening balance (sales), not at the first
    // line's stored rest; a partner not found then leaves it where the header stands.
    bool startsAtBalance = false;
};

enum class WarehouseRule {
    None,       // no warehouse
    LastLine,   // a combo of the warehouses; every refresh sets it to the last line's djh
    Combo,      // a combo of the warehouses, kept as chosen (typing allowed)
    FreeText,   // a text box with a preset ("成品仓")
};

struct WarehouseSpec {
    WarehouseRule rule = WarehouseRule::None;
    QString preset;              // new documents' warehouse
    bool required = true;        // post refuses an empty warehouse: "没有选取仓库名,不能过帐！"
    bool linesCarryWarehouse = false;  // line djh holds the item's warehouse (material families)
    // The warehouse right of each line is its material's own warehouse (material.storename),
    // whatever the line's djh holds (an issue line's number on outsourcing receipts).
    bool linesFromMaterial = false;
};

enum class StockDirection { None, In, Out };
enum class Shortfall { None, Ask, Refuse };

struct StockSpec {
    StockDirection post = StockDirection::None;  // what the post does to stock; the reversal the opposite
    Shortfall onPost = Shortfall::None;          // when the post takes stock out
    Shortfall onReverse = Shortfall::None;       // when the reversal takes stock out
    QString refusePostSuffix;                    // "的库存数量不足,不能过帐！" after the item name
    QString refuseReverseSuffix;                 // "的库存数量不足,不能冲数！"
};

// The per-line formula of the refresh.
enum class LineRule {
    None,
    WeightPriced,   // ss and sl_s set: sl := ss*sl_s, amount := ss*dj_n; otherwise amount := sl*dj_n
    WeightQuantity, // ss and sl_s set: sl := ss*sl_s; no amount
    Cartons,        // sl := js*sl_j
    Priced,         // amount := sl*dj_n; deduction, payment and running balance kept (samples, replacement parts)
    Typed,          // the amounts as typed; the header takes their totals (receipts, payments)
    Rate,           // pay := amount*rebate (transfers: paid out at a rate, received)
    PricedCartons,  // sl := js*sl_j, amount := sl*dj_n; deduction, payment and running balance kept (sales)
    // As WeightPriced, where a mould line (ss, sl_s and the pieces per mould sl_j all set;
    // sl_s then counts moulds per jin) gets js := ss*sl_s moulds, sl := js*sl_j and
    // amount := js*dj_n (a price per mould); the header counts the moulds in hjjs.
    MouldPriced,
};

// The currency of a document (币种): a combo ComboBox2 in the entry form (Edit17 in the
// viewer) filled with the names of the currency table, written into the header's hbzl.
struct CurrencySpec {
    QString caption;          // "币种"; empty: the family has none
    bool fromPartner = false; // the partner lookup sets it to the partner's currency
    bool onLines = false;     // every refresh and the post write it into each line's hbzl
    bool opensEmpty = false;  // the form opens with an empty text (the lookup fills it)
};

// When the data rights permit7 (change lines) and permit8 (prices, post, print) bind an
// operator who is not the administrator.
enum class RightsPolicy { Never, WhenAccountingOff, Always };

struct RightsSpec {
    RightsPolicy entry = RightsPolicy::Never;
    bool viewerPermit8 = true;   // the posted viewer applies permit8
    // Purchase returns: a role other than "A" (administrator included) hides money and the
    // post; "A" makes quantity, weight and pieces per jin read-only.
    bool roleRule = false;
    // permit8 hides only the price columns: post, print and reversal stay (customer orders).
    bool permit8MoneyOnly = false;
    // The grid columns (fields) that an operator without permit7 may not change; empty: the
    // quantity columns (GridColumnSpec::Quantity). Customer orders lock their price too.
    QStringList permit7Locks;
};

// What a priced document print shows of the money.
enum class MoneyOnPrint {
    Shown,       // everything
    RoleA,       // prices, amounts, balances, deduction and payment print empty for a role other than "A"
    NoBalance,   // balance, deduction, payment and closing balance left out for everybody (orders)
};

// A named label of a document layout set at run time: its text, followed by the trimmed value
// of a header column when one is named ("算料定单号:" + bankid).
struct PrintLabel {
    QString name;            // "QRLabel21"
    QString text;
    QString headerField;     // empty: the text alone
};

// A family's own run-time changes of its layout (captions, bindings), after the frame's texts
// and labels: the form that prints (null outside a form) and whether the priced layout is used.
using PrintAdjust = std::function<void(kit::report::Report&, DocumentForm* form, bool priced)>;

struct PrintSpec {
    QString priced;          // layout used with accounting on ("Tfrrin_mdetail")
    QString quantityOnly;    // its twin with accounting off; empty: the priced one always
    QString titleSuffix;     // after the company name: "采购入料单"
    QString partnerCaption;  // "供应商名:"; empty: not set
    bool withoutCarriedForward = true;  // lines re-read without the carried-forward line
    MoneyOnPrint money = MoneyOnPrint::Shown;
    QVector<PrintLabel> labels;         // the family's own run-time texts of the layout
    PrintAdjust adjust;                 // unset: none
};

// A status combo whose choice the header's djh keeps ("领料状态", "退料原因").
struct StatusSpec {
    QString caption;          // empty: the family has none
    QStringList items;
    QString preset;           // new documents' choice
    QString emptyText;        // post refuses an empty choice with it ("没有选取领料状态,不能过帐！")
    QString viewerBox;        // the posted viewer's box showing it ("Edit7"); empty: not shown
    int row = 1, col = 3;     // its place among the header boxes (both forms)
};

struct HistorySpec {
    bool enabled = false;
    QStringList columns;                // copied from the source lines
    QHash<QString, double> zeroes;      // set on the copies ("js" 0)
    QString box = QStringLiteral("Edit11");   // the entry form's "历史单号" box
};

// A command of a form's tool bar or of its grid's popup menu.
enum class Command { AddLine, DeleteLine, Refresh, Post, Print, Void, Leave, Reverse, Save, Custom };
struct ToolSpec {
    QString name;       // "ToolButton1"
    QString caption;    // "  新增&A  "
    QString hint;
    Command command = Command::Custom;
    // Custom: the family's own command on the form (run inside the form's command handling).
    std::function<void(DocumentForm&)> run;
    // Whether the command is shown; unset: always.
    std::function<bool(DocumentForm&)> shown;
    // Whether the command can be used (the button enabled); unset: as the frame's rights leave it.
    std::function<bool(DocumentForm&)> enabled;
};

// A check box of the family's own on the tool bar (after the buttons) of the entry form and
// the viewer; unticked when the form opens. Toggling it runs the family's command.
struct CheckSpec {
    QString name;       // "CheckBox1"
    QString caption;
    std::function<void(DocumentForm&, bool checked)> toggled;
};

// A header box of the family's own beside the frame's: a header column shown (and, where
// written, kept by refresh and leave).
struct ExtraBox {
    QString name, viewerName;         // "MaskEdit1" in the entry form, "Edit6" in the viewer
    QString caption, viewerCaption;   // the viewer's when it differs
    QString field;                    // header column; empty: a box of its own (an entry box), kept nowhere
    enum Kind { Text, Date } kind = Text;
    bool written = true;              // refresh and leave write it; false: shown only
    bool presetNumber = false;        // a new document shows its number in it
    bool hidden = false;              // a box the operator neither sees nor changes (it carries the value)
    bool inViewer = true;             // the posted viewer shows it too
    QString hint;
    int row = 1, col = 2, width = 10;
    // Whether the box (and its label) is shown in a form; unset: always.
    std::function<bool(DocumentForm&)> shown;
    // Enter in the entry form's box runs the family's command (inside the form's command handling).
    // Entering an entry box (no field) makes the last line current, as the code entry does.
    std::function<void(DocumentForm&)> onEnter;
};

// The document list where a family's differs from the frame's.
struct ListFind {
    QString sql;
    QVariantMap params;
    QString text;              // what the find box shows afterwards
    bool invalidDate = false;  // the text of a date mode is no date: refused
};
struct ListSpec {
    QString findCaption;                        // empty: "查找单据"
    QStringList modes;                          // empty: 单据号, 日期 and the partner's captions
    QString initialMode;                        // empty: "日期"
    QString dateMode;                           // the mode whose find box picks a date; empty: "日期"
    QVector<QPair<QString, QString>> columns;   // field, caption; empty: the frame's
    QVector<QPair<QString, QString>> hiddenColumns;   // field, caption: columns kept before them, never shown
    std::function<ListFind(const QString& mode, const QString& text)> find;   // unset: the frame's
    // The frame's find modes of the partner's code and of its name; empty: the partner's captions.
    QString codeMode, nameMode;
    // Leaving the find box runs the find too (Enter still runs it).
    bool leaveFinds = false;
    bool dateChecked = true;     // a date mode's text that is no date is refused ("是无效日期!")
    // Enter in the find box moves to the grid, leaving the box runs the find (the focus stays),
    // and in the date mode the box takes no typed characters: dates come from the picker.
    bool findOnLeave = false;
    // The operator may also type a mode into the combo; a text that is none of the modes finds
    // nothing. Typing empties the find box and puts the focus there (with findOnLeave the box
    // keeps its text), as choosing a mode from the list does.
    bool typedModes = false;
};

// A header box of the entry form or the viewer.
enum class BoxRole { Text, Money, Quantity, Account, Hidden };
struct FormBox {
    QString name;        // "Edit14"
    QString caption;     // "合计数量"
    QString field;       // header column shown ("hjsl"); empty: a box of its own (code entry, history)
    int decimals = -1;   // number boxes: fixed decimals
    BoxRole role = BoxRole::Text;
    bool readOnly = true;
};

struct GridColumnSpec {
    QString field;
    QString caption;
    // Fixed: read-only; Quantity: locked without permit7 (unless RightsSpec::permit7Locks names
    // the columns); Money: hidden without permit8.
    enum Kind { Fixed, Quantity, Money, Other } kind = Other;
    bool readOnly = false;      // never editable
    bool hidden = false;        // never shown
    bool refreshOnLeave = false;
    bool assemblyReadOnly = false;   // read-only while the list was opened in assembly mode
};

// A column of the single-record forms: in the header row or in the document's one line.
struct RecordColumn {
    bool line = true;
    QString column;
};

// A box of a single-record form (one header and its one line on plain boxes, no line grid).
struct RecordBox {
    QString name;                     // "Edit11"
    QString caption;                  // its label ("数 量"); empty: none
    RecordColumn shows;               // the column it shows; an empty column: a box of the form's own
    QString viewerShows;              // the column of the same row the posted viewer shows instead
    QVector<RecordColumn> saves;      // where the save writes it
    enum Kind { Text, Date, Number, Memo } kind = Text;
    int decimals = 0;                 // Number: fixed decimals
    bool digitsOnly = false;          // only digits and "." can be typed
    QString initial;                  // a new document's text (Number boxes: "0"; Date boxes: today)
    QString suffix;                   // a label after the box ("元")
    QString next;                     // Enter moves to this control
    bool arrows = false;              // Up and Down move to the previous and next control
    QString hint;
    bool hidden = false;              // not shown in the entry form
    bool viewerShown = false;         // shown in the viewer although hidden in the entry form
    bool viewerEdits = false;         // the viewer lets it be typed in, and its save writes it
    bool placedByForm = false;        // the family's form places it (not in the box grid)
    int row = 0, col = 0, span = 1;   // its cell in the box grid; boxes of one cell stand side by side
};

struct RecordSpec {
    QVector<RecordBox> boxes;
    // Line columns the form keeps beside its boxes and the entry form's save writes (picture
    // paths, stored pictures); those of them the viewer's save writes too.
    QStringList kept;
    QStringList viewerKept;
    QString partnerBox, partnerNameBox;         // "Edit1", "Edit2"
    QString priceBox, quantityBox, amountBox;   // leaving the price or the quantity sets the amount
    QString firstBox;                           // focused when the form shows
    QVector<ToolSpec> buttons, viewerButtons;   // the buttons below the boxes

    bool isEmpty() const { return boxes.isEmpty(); }
    const RecordBox* box(const QString& name) const;
    // Whether the save may write a column (the viewer's save: only what the viewer changes).
    bool saves(const RecordColumn& c, bool viewer) const;
};

struct FormSpec {
    QVector<FormBox> totals;          // total boxes of the entry form in tab order
    QVector<FormBox> viewerTotals;    // the viewer's (captions may differ)
    QString remarkCaption = QStringLiteral("附加说明");
    QString viewerNameCaption;        // the viewer's partner name caption when it differs
    QVector<GridColumnSpec> columns;
    QVector<GridColumnSpec> viewerColumns;   // empty: the entry form's, read-only
    QHash<QString, QString> enterMoves;      // Enter in a column moves to another column
    QString enterAdds;                       // Enter in this column adds a line
    QString gridHint;
    bool gridPopup = false;                  // 新增/删除/刷新/过帐/打印/退回 on the grid
    bool viewerPopup = false;                // the viewer's grid menu too; only 打印 and 退回 act there
    bool deleteGuard = true;                 // empty grid: "明细表中的第一行为上期结转行,不能删除或修改"
    QString accountCaption = QStringLiteral("付款银行");
    bool accountReadOnly = false;

    // Where a family's forms differ from the frame's; the defaults are the frame's.
    QString headerDataset = QStringLiteral("AQoutlist");     // the data module's header dataset
    QString lineDataset = QStringLiteral("AQoutdetail");     // and line dataset the forms work on
    QVector<ToolSpec> tools;                 // the entry form's tool bar; empty: the frame's
    QVector<ToolSpec> viewerTools;           // the viewer's; empty: the frame's
    QVector<ToolSpec> gridActions;           // items of the grid's popup menu in both forms
    QVector<CheckSpec> checks;               // check boxes of the tool bar in both forms
    QHash<QString, QString> captions;        // header box captions by box name (entry form)
    QHash<QString, QString> viewerCaptions;  // the same for the viewer
    QString dateBox = QStringLiteral("Edit6");   // name of the document date box
    QString dateHint;                        // its hint; empty: "双击某列可选取"
    QVector<ExtraBox> extraBoxes;
    QHash<QString, QString> enterChain;      // Enter in a header box moves to this box; empty: the frame's chain
    QString newPartnerCode = QStringLiteral("1");   // a new document's partner code
    bool refreshOnOpen = true;               // opening an unposted document refreshes it
    bool emptyStops = false;                 // post and print of a document without lines stop silently
    QString viewerWarehouseBox = QStringLiteral("Edit18");   // the viewer's warehouse box
    bool printRefreshes = true;              // the entry form refreshes before it prints
    QString codeEntryColumn = QStringLiteral("sl");   // the column focused after a code entry
    bool codeEntryRefreshes = true;          // the code entry refreshes the document
    QString firstBox;                        // focused when the form opens; empty: the partner code
    // A double click on the grid, after the frame's checks of the current line; unset: the
    // family's item list as picker.
    std::function<void(DocumentForm&)> gridDoubleClick;
    QString itemPopup;                       // caption of a grid popup item (N3) opening the item list; empty: none
    QString addLineBox;                      // box cleared and focused after add line; empty: the code entry box
    QString deleteEmptyText;                 // delete line on an empty grid; empty: the guard's text
    QString emptyLeaveText;                  // leaving a document without lines shows it

    // Single-record families (carton orders and receipts): their boxes and buttons, and the
    // forms the list opens in place of the grid forms (viewer: the posted viewer).
    RecordSpec record;
    std::function<QWidget*(app::Tfrdm&, const Family&, bool viewer)> recordForm;
    bool refreshOnNew = false;               // a new document is refreshed when the form opens
    bool leaveRefreshes = false;             // leave refreshes the document before it writes the header
    // Shown after any refusal or failure of the post (after its question), add line and void,
    // and when the void's question is cancelled; empty: the refusal alone.
    QString failureText;
    QString statusText;                      // the status bar; empty: the frame's
    bool partnerButton = true;               // the "…" button beside the partner code
    QStringList hiddenBoxes;                 // header boxes hidden with their labels; they hold nothing
                                             // ("ComboBox2": the status combo, which keeps its choice)
    int employeeCaller = 0;                  // caller code of the employee picker; 0: the partner's
    QString partnerEnterColumn;              // Enter in the partner box goes one line down into this column
    QHash<QString, QString> enterNextLine;   // Enter in a column moves to this column of the next line
};

// Checks of a family's own that a command must pass inside its transaction; they throw
// documents::Refusal. The post's runs after the post's own refusals, before it writes.
struct Guards {
    std::function<void(kit::db::Connection&, const QString& key)> voidDocument;
    std::function<void(kit::db::Connection&, const QString& lineNo)> deleteLine;
    // The reversal's check of the posted document, after its "already reversed" refusal and
    // before its questions; run again inside its transaction.
    std::function<void(kit::db::Connection&, const QString& key)> reverse;
    std::function<void(kit::db::Connection&, const QString& key)> post;
    // The post's check of the lines as its refresh computed them, before anything is moved.
    std::function<void(const QVector<Line>& lines)> postLines;
};

struct Family {
    QString headerTable;       // "in_mlist"
    QString lineTable;         // "in_mdetail"
    QString counterRow;        // nextno.tablename
    NumberStyle numbers = NumberStyle::Plain;
    QChar numberLetter = QLatin1Char('J');   // the letter of FifthLetter and MonthJ numbers
    QString typeCode;          // billtype stamped at post ("03"); empty: none
    QString typeName;          // billname ("采购入料单")

    QString listClass, listCaption;       // Tfrin_mlist "采购入库单据"
    QString entryClass, entryCaption;     // Tfrin_mdetail "采购入料明细单"
    QString viewerClass, viewerCaption;   // Tfrfin_mdetail "采购入库明细单(已过帐)"
    QString listPartnerColumn = QStringLiteral("customerid");   // third column of the list grid

    PartnerSpec partner;
    ItemSpec item;
    MoneySpec money;
    WarehouseSpec warehouse;
    StockSpec stock;
    LineRule lineRule = LineRule::None;
    RightsSpec rights;
    PrintSpec print;
    HistorySpec history;
    StatusSpec status;
    CurrencySpec currency;
    FormSpec form;
    ListSpec list;
    Guards guards;
    bool reverseAsks = true;         // the reversal asks "确实要冲数该单据吗?" first

    bool carriedForward = false;     // receipts, payments, transfers: a first line "上期结转"
    bool purgeOnClose = true;        // closing the entry form deletes the document's empty lines
    bool purgeOnPost = true;         // the post deletes the document's lines without an item name
    bool lineDjhFromHeader = false;  // the post stamps the header's djh into every line (purchase orders)
    // Header columns that every refresh (and so every post) copies into each line of the
    // document, as pairs of line column and header column; customer orders copy the customer
    // code into the line's customer and the order date into its billdate. Families without a
    // refresh copy them at post (carton lines: the supplier name into customer).
    QVector<QPair<QString, QString>> headerIntoLines;
    bool assemblyMark = false;       // lines added in assembly mode get tvunion "T"
    bool leaveDeletesEmpty = true;   // leaving a document without lines deletes it (customer orders keep it)
    bool refreshes = true;           // the post recomputes the document first (single-record families save instead)
    // The item name of every line (the carton documents' one line): given at creation and
    // again at post. Empty: none.
    QString lineName;
    bool purgeKeepsFigures = false;  // the purges keep a line without name that holds money (a settlement outside the accounts)

    EffectList effects;

    // Whether the post takes stock out (asks or refuses when short), and the reversal.
    bool postTakesStock() const { return stock.post == StockDirection::Out; }
    bool reverseTakesStock() const { return stock.post == StockDirection::In; }
    // Throws kit::Error when a table name is not a plain identifier.
    void validate() const;
};

// Grid columns as the family descriptions write them: a column never editable, and a quantity
// column (editable with permit7; leaving it refreshes the document). An empty caption takes the
// field's label.
GridColumnSpec fixedColumn(const char* field, const char* caption = "");
GridColumnSpec quantityColumn(const char* field, const char* caption = "");

// The names of a family: its tables (the counter row is the header table's), type and windows.
struct FamilyNames {
    const char* header;
    const char* line;
    const char* type;
    const char* typeName;
    const char* list;
    const char* listCaption;
    const char* entry;
    const char* entryCaption;
    const char* viewer;
    const char* viewerCaption;
};
// A family of those names, the rest of its description as the frame's defaults.
Family namedFamily(const FamilyNames& names);

} // namespace documents
