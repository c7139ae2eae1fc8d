/*
 * Holds the workstation's single database connection and all the datasets that windows share. The
 * constructor builds each dataset through make() from a table name or SQL text, gives the numeric
 * fields their types, attaches the empty-text and delete-confirmation handlers, and only then
 * registers the module, which frdm() and requireFrdm() return. connectTo() must run before
 * datasets open, because it opens the connection and creates this connection's own scratch tables.
 * applyDisplayFormats() copies the format texts of the options row onto the numeric fields of the
 * document, stock and account datasets.
 */
#include "app/DataModule.h"

#include "app/Layouts.h"
#include "kit/db/Schema.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

namespace app {

namespace {
// The registered module. It is set as the last step of the constructor and cleared by the
// destructor only while it still points at that instance.
Tfrdm* g_frdm = nullptr;
}

Tfrdm* frdm() { return g_frdm; }

// For callers that cannot go on without the module, instead of each of them testing frdm() for
// null.
Tfrdm& requireFrdm() {
    if (!g_frdm) throw kit::Error(QStringLiteral("数据模块未创建"));
    return *g_frdm;
}

// Built once, on first call. connectTo and reconnect pass this list to createTempShadows.
const QStringList& scratchTables() {
    static const QStringList t = {QStringLiteral("totallist"), QStringLiteral("custtotal"), QStringLiteral("custtotal1"),
                                  QStringLiteral("mddetail")};
    return t;
}

// Each dataset is a child of the module and is freed with it. Appending every one to all_ is what
// lets datasets() and dataset() find it.
kit::db::Dataset* Tfrdm::make(const char* name, const QString& sqlOrTable, bool table) {
    auto* ds = new kit::db::Dataset(ADOCon, QString::fromLatin1(name), this);
    if (table) ds->setTableName(sqlOrTable);
    else ds->setSql(sqlOrTable);
    all_.push_back(ds);
    return ds;
}

Tfrdm::Tfrdm(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("frdm"));
    ATcompany = make("ATcompany", QStringLiteral("company"), true);
    ATopcrl = make("ATopcrl", QStringLiteral("opcrl"), true);
    atnextno = make("atnextno", QStringLiteral("nextno"), true);
    // Starts with an empty SQL text.
    AQcom = make("AQcom", QString(), false);
    AQcom1 = make("AQcom1", QStringLiteral("select * from branch"), false);
    Atconfig = make("Atconfig", QStringLiteral("config"), true);
    AQoutlist = make("AQoutlist", QStringLiteral("select * from outlist"), false);
    AQoutdetail = make("AQoutdetail", QStringLiteral("select * from outdetail"), false);
    AQcusttotal = make("AQcusttotal", QStringLiteral("select * from outdetail"), false);
    AQtotallist = make("AQtotallist", QStringLiteral("select * from totallist"), false);
    ATcusttotal1 = make("ATcusttotal1", QStringLiteral("custtotal1"), true);
    ATdateconfig = make("ATdateconfig", QStringLiteral("dateconfig"), true);
    AQplanlist = make("AQplanlist", QStringLiteral("select * from planlist"), false);
    Aqplandetail = make("Aqplandetail", QStringLiteral("select * from plandetail"), false);
    AQplandetail2 = make("AQplandetail2", QStringLiteral("SELECT * from plandetail2"), false);
    Aqproduct = make("Aqproduct", QStringLiteral("SELECT * from product"), false);
    ATproduct = make("ATproduct", QStringLiteral("product"), true);
    AQmaterial = make("AQmaterial", QStringLiteral("SELECT * from material"), false);
    AQmaterial1 = make("AQmaterial1", QStringLiteral("SELECT * from material"), false);
    AQdirections = make("AQdirections", QStringLiteral("SELECT * from directions"), false);
    Aqcustomer = make("Aqcustomer", QStringLiteral("SELECT * from customer"), false);
    AQprovider = make("AQprovider", QStringLiteral("SELECT * from provider"), false);
    AQbank = make("AQbank", QStringLiteral("SELECT * from bank"), false);
    AQemployee = make("AQemployee", QStringLiteral("SELECT * from employee"), false);
    AQbranch = make("AQbranch", QStringLiteral("SELECT * from branch"), false);
    AQstore = make("AQstore", QStringLiteral("SELECT * from store"), false);
    ATspec = make("ATspec", QStringLiteral("spec"), true);
    ATunits = make("ATunits", QStringLiteral("units"), true);
    ATcolor = make("ATcolor", QStringLiteral("color"), true);
    ATptype = make("ATptype", QStringLiteral("ptype"), true);
    ATpackage = make("ATpackage", QStringLiteral("package"), true);
    AQmark = make("AQmark", QStringLiteral("SELECT * from mark"), false);
    AQpvmaterial = make("AQpvmaterial", QStringLiteral("SELECT * from pvmaterial"), false);
    AQconfigo = make("AQconfigo", QStringLiteral("SELECT * from configo"), false);
    AQconfigs = make("AQconfigs", QStringLiteral("SELECT * from configs"), false);
    AQconfigm = make("AQconfigm", QStringLiteral("SELECT * from configm order by intno"), false);
    AQcountry = make("AQcountry", QStringLiteral("SELECT * from country"), false);
    AQhbzl = make("AQhbzl", QStringLiteral("SELECT * from hbzl"), false);
    ATapperror = make("ATapperror", QStringLiteral("apperror"), true);

    using kit::db::FieldDef;
    using kit::db::FieldType;
    ATcompany->declareFields(layouts::company());
    ATopcrl->declareFields(layouts::opcrl());
    atnextno->declareFields(layouts::nextno());
    AQoutlist->declareFields(layouts::documentHeader());
    AQoutdetail->declareFields(layouts::documentLine());
    AQcusttotal->declareFields(layouts::documentLine());
    AQtotallist->declareFields(layouts::totallist());
    ATcusttotal1->declareFields(layouts::documentLine(false));
    ATdateconfig->declareFields(layouts::dateconfig());
    // Declares each named field as a Double, with the remaining FieldDef members left as 0 or
    // empty.
    auto num = [](kit::db::Dataset* ds, std::initializer_list<const char*> names) {
        for (const char* n : names) ds->declareField({QString::fromLatin1(n), FieldType::Double, 0, {}, {}});
    };
    num(AQplanlist, {"hjjs", "hjsl"});
    num(Aqplandetail, {"sl", "js", "sl_j", "sl_in"});
    num(AQplandetail2, {"quantity", "quantity_s", "quantitys", "weight", "weight_s", "weights", "quantityp"});

    // An empty numeric cell stores 0 in these fields.
    for (kit::db::Dataset* ds : {AQoutdetail, AQcusttotal})
        for (const char* n : {"ss", "sl_s", "js", "sl_j", "sl", "dj_w", "dj_n", "amount", "deduck", "pay"})
            ds->fieldByName(QString::fromLatin1(n)).onSetText = &Tfrdm::zeroWhenEmpty;
    // The num() call for Aqplandetail must stay above this line, because fieldByName here looks up
    // fields that num() declared.
    for (const char* n : {"js", "sl_j"}) Aqplandetail->fieldByName(QString::fromLatin1(n)).onSetText = &Tfrdm::zeroWhenEmpty;
    // declareField returns the new field, so the handler is attached in the same step as the
    // declaration.
    for (kit::db::Dataset* ds : {AQmaterial, AQmaterial1})
        for (const char* n : {"rest", "quantity_r"})
            ds->declareField({QString::fromLatin1(n), FieldType::Double, 0, {}, {}}).onSetText = &Tfrdm::zeroWhenEmpty;
    // rest and quantity_r were already declared for AQmaterial in the loop above, so they are left
    // out here.
    num(AQmaterial, {"quantity_in", "quantity_out", "quantity", "price", "Prequantity", "weight", "quantityp"});
    // Opening entry and stocktaking: counted figures, differences and stock value.
    num(AQmaterial, {"quantity_b", "weight_b", "weight_r", "deduck", "deduck_w", "amount_s"});
    num(Aqproduct, {"sptj", "sl", "sl_s", "sl_j", "y_out", "n_out", "y_in", "n_in", "rest", "spmz", "spzz"});
    num(Aqproduct, {"js", "js_f", "msl", "msl_f", "sl_f", "dj_j", "deduck", "amount_s"});
    for (kit::db::Dataset* ds : {Aqcustomer, AQprovider, AQbranch})
        num(ds, {"rest", "balance", "amount", "amount_y", "pay", "pay_y", "deduck", "deduck_y"});
    num(AQbank, {"balance", "amount", "rest", "amount_y", "pay", "pay_y", "deduck", "deduck_y"});
    // The supplier price list keeps prices and pieces per jin with their decimals.
    num(AQpvmaterial, {"price", "quantity", "quantityp", "weight"});

    // If the user declines, confirmDelete throws kit::Abort, and the delete on these three
    // datasets does not go ahead.
    AQoutdetail->beforeDelete = &Tfrdm::confirmDelete;
    AQcusttotal->beforeDelete = &Tfrdm::confirmDelete;
    Aqplandetail->beforeDelete = &Tfrdm::confirmDelete;

    // Registering last means frdm() returns null until every dataset and handler is in place. A
    // second Tfrdm would replace this registration.
    g_frdm = this;
}

Tfrdm::~Tfrdm() {
    // If a later module has replaced the registration, that module stays registered.
    if (g_frdm == this) g_frdm = nullptr;
}

QList<kit::db::Dataset*> Tfrdm::datasets() const { return all_; }

// Linear scan with a case-insensitive comparison, so "aqcom" finds AQcom. The first match in
// creation order wins, and null means no dataset has that name.
kit::db::Dataset* Tfrdm::dataset(const QString& name) const {
    for (kit::db::Dataset* ds : all_)
        if (ds->name().compare(name, Qt::CaseInsensitive) == 0) return ds;
    return nullptr;
}

void Tfrdm::connectTo(const QString& path) {
    // The scratch tables belong to this connection, so they can only be made after it opens.
    ADOCon.open(path);
    kit::db::createTempShadows(ADOCon, scratchTables());
}

// Only ATcompany is closed and reopened around the reconnect. A reopened connection has no scratch
// tables of its own yet, so they are created again before ATcompany opens.
void Tfrdm::reconnect() {
    ATcompany->close();
    ADOCon.reopen();
    kit::db::createTempShadows(ADOCon, scratchTables());
    ATcompany->open();
}

// An empty text stores 0.0 rather than going through the default conversion. Any other text, such
// as "12.5", is converted by setTextDefault.
void Tfrdm::zeroWhenEmpty(kit::db::Field& f, const QString& text) {
    if (text.isEmpty()) f.setValue(0.0);
    else f.setTextDefault(text);
}

// The dataset argument is not used; the only outcome of a refusal is the Abort exception.
void Tfrdm::confirmDelete(kit::db::Dataset&) {
    if (!kit::ui::confirm(QStringLiteral("确实要删除记录吗?"), QStringLiteral("提示！"), kit::ui::Icon::Question))
        throw kit::Abort();
}

// Remembers whether Atconfig was open so that it is left in the same state. The five formats come
// from the row it is positioned on.
void Tfrdm::applyDisplayFormats() {
    bool wasOpen = Atconfig->isOpen();
    Atconfig->open();
    QString amount = Atconfig->fieldByName(QStringLiteral("amountformat")).asString();
    QString qty = Atconfig->fieldByName(QStringLiteral("qtyformat")).asString();
    QString price = Atconfig->fieldByName(QStringLiteral("priceformat")).asString();
    QString weight = Atconfig->fieldByName(QStringLiteral("weightformat")).asString();
    QString qtyp = Atconfig->fieldByName(QStringLiteral("qtypformat")).asString();
    if (!wasOpen) Atconfig->close();
    applyDisplayFormats(amount, qty, price, weight, qtyp);
}

// Each group below gives one format text to every listed field of every listed dataset. Each name
// is looked up with fieldByName, so it must match a declared field.
void Tfrdm::applyDisplayFormats(const QString& amount, const QString& qty, const QString& price, const QString& weight,
                                const QString& qtyp) {
    struct Entry {
        kit::db::Dataset* ds;
        std::initializer_list<const char*> fields;
    };
    auto apply = [](const QString& fmt, std::initializer_list<Entry> list) {
        for (const Entry& e : list)
            for (const char* n : e.fields) e.ds->fieldByName(QString::fromLatin1(n)).setDisplayFormat(fmt);
    };
    apply(amount, {{AQtotallist, {"balance", "amount", "deduck", "rest", "pay"}},
                   {AQoutlist, {"balance", "amount", "deduck", "rest", "pay"}},
                   {AQoutdetail, {"amount", "deduck", "rest", "pay"}},
                   {Aqproduct, {"sptj", "amount_s"}},
                   {AQmaterial, {"amount_s"}},
                   {Aqcustomer, {"rest", "balance", "amount", "amount_y", "pay", "pay_y", "deduck", "deduck_y"}},
                   {AQprovider, {"rest", "balance", "amount", "amount_y", "pay", "pay_y", "deduck", "deduck_y"}},
                   {AQbranch, {"rest", "balance", "amount", "amount_y", "pay", "pay_y", "deduck", "deduck_y"}},
                   {AQbank, {"balance", "amount", "rest", "amount_y", "pay", "pay_y", "deduck", "deduck_y"}}});
    // Counts of pieces and quantities. deduck takes this format on Aqproduct and AQmaterial, while
    // AQmaterial's deduck_w takes the weight format below.
    apply(qty, {{AQtotallist, {"hjsl", "hjss", "hjjs"}},
                {AQoutlist, {"hjsl", "hjss", "hjjs"}},
                {AQoutdetail, {"sl", "js", "sl_j"}},
                {Aqproduct, {"sl", "sl_s", "sl_j", "y_out", "n_out", "y_in", "n_in", "rest", "js", "js_f", "msl", "msl_f",
                             "sl_f", "deduck"}},
                {AQmaterial, {"quantity_in", "quantity_out", "rest", "quantity", "quantity_b", "quantity_r", "deduck"}},
                {AQplanlist, {"hjsl", "hjjs"}},
                {Aqplandetail, {"sl", "js", "sl_j", "sl_in"}},
                {AQplandetail2, {"quantity", "quantity_s", "quantitys"}}});
    // Unit prices: dj_n and dj_w on document lines, and dj_j on products.
    apply(price, {{AQoutdetail, {"dj_n", "dj_w"}}, {AQmaterial, {"price", "Prequantity"}}, {Aqproduct, {"dj_j"}}});
    apply(weight, {{AQoutdetail, {"ss"}}, {Aqproduct, {"spmz", "spzz"}}, {AQmaterial, {"weight", "weight_b", "weight_r", "deduck_w"}},
                   {AQplandetail2, {"weight", "weight_s", "weights"}}});
    // sl_s on document lines shares this format with quantityp on materials and plan lines.
    apply(qtyp, {{AQoutdetail, {"sl_s"}}, {AQmaterial, {"quantityp"}}, {AQplandetail2, {"quantityp"}}});
}

} // namespace app
