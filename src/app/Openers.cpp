/*
 * Builds the opener table once from a few row helpers and keeps the registrations made by other
 * modules (class windows, per-item windows, commands, extra gates and the shutdown handler) in one
 * process-wide registry. runOpener joins the two. It finds the item's row and checks that
 * something is registered for it. It runs the row's gates, then the registered checks. A command
 * row then runs its command. A window row writes its state fields, disables the top-level window,
 * creates the window, prepares the dataset and shows it without blocking. clear forgets the four
 * hashes but keeps the table and the shutdown handler.
 */
#include "app/Openers.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"

#include <QHash>
#include <QWidget>

namespace app {

namespace {

// Only the administrator gate carries its own refusal text; the named variant builds its text in
// passGate and the maintenance gate has none.
Gate admin(const char* refusal) { return {GateKind::Administrator, QString::fromUtf8(refusal)}; }
Gate adminNamed() { return {GateKind::AdministratorNamed, QString()}; }
Gate maintenance() { return {GateKind::MaintenancePassword, QString()}; }

// A list of master data: pickerCaller 0 and its dataset opened as it is.
OpenerDef master(const char* item, const char* ds, const char* window, const char* caption) {
    // pickerCaller 0, unlike the default -1, makes runOpener write 0 into the shared state when
    // the list opens.
    OpenerDef d;
    d.item = QString::fromLatin1(item);
    d.pickerCaller = 0;
    d.dataset = QString::fromLatin1(ds);
    d.window = QString::fromLatin1(window);
    d.caption = QString::fromUtf8(caption);
    return d;
}

// A code list: its table opened, pickerCaller left as it is.
OpenerDef codeList(const char* item, const char* ds, const char* window, const char* caption) {
    OpenerDef d = master(item, ds, window, caption);
    // Setting -1 undoes master's 0, so runOpener leaves the state's pickerCaller as it was;
    // dataset, window and caption stay as master set them.
    d.pickerCaller = -1;
    return d;
}

// A stocktaking window in one of its modes.
OpenerDef stock(const char* item, int mode, const char* window, const char* caption) {
    OpenerDef d;
    d.item = QString::fromLatin1(item);
    // The mode travels through pickerCaller (M41 writes 22, M45 writes 5). No dataset is set, so
    // runOpener prepares none.
    d.pickerCaller = mode;
    d.window = QString::fromLatin1(window);
    d.caption = QString::fromUtf8(caption);
    return d;
}

// An opening-balance list: administrator only.
OpenerDef opening(const char* item, const char* ds, const char* window, const char* caption) {
    OpenerDef d = codeList(item, ds, window, caption);
    // Assigning replaces the gate list, so the row gets exactly one administrator gate.
    d.gates = {admin("该用户无权限！")};
    return d;
}

// A plain window without gate, state or dataset (summaries, ledgers, maintenance windows).
OpenerDef plain(const char* item, const char* window, const char* caption) {
    OpenerDef d;
    d.item = QString::fromLatin1(item);
    d.window = QString::fromLatin1(window);
    d.caption = QString::fromUtf8(caption);
    return d;
}

// A document list: newDocFlag "F", the header dataset re-pointed to the family's table.
OpenerDef docList(const char* item, const char* ds, const char* table, const char* assembly, const char* window,
                  const char* caption) {
    // For M33 the SQL text becomes "SELECT * from in_mlist" and runOpener re-points AQoutlist to
    // it. An empty assembly string leaves the state's assemblyMode untouched, while "T"/"F" rows
    // overwrite it.
    OpenerDef d;
    d.item = QString::fromLatin1(item);
    d.newDocFlag = QStringLiteral("F");
    d.assemblyMode = QString::fromLatin1(assembly);
    d.dataset = QString::fromLatin1(ds);
    d.sql = QStringLiteral("SELECT * from ") + QString::fromLatin1(table);
    d.window = QString::fromLatin1(window);
    d.caption = QString::fromUtf8(caption);
    return d;
}

OpenerDef command(const char* item) {
    // Only the item is set; the empty window makes runOpener call the command registered under the
    // item, and available answers false until one is registered.
    OpenerDef d;
    d.item = QString::fromLatin1(item);
    return d;
}

QList<OpenerDef> buildTable() {
    // find scans this list from the front and returns the first match, so a repeated item name
    // would be hidden behind its earlier row.
    QList<OpenerDef> t;
    // System windows and master data.
    {
        OpenerDef d = plain("M12", "Tfrconfig", "系统选项");
        d.gates = {admin("该用户无权对系统进行设置！")};
        t << d;
    }
    {
        OpenerDef d = plain("M13", "TFrtvmenu", "菜单配置");
        // Gates run in list order: the maintenance password is asked first, and a refusal there
        // ends the opener before the administrator check.
        d.gates = {maintenance(), adminNamed()};
        d.dataset = QStringLiteral("AQconfigm");
        t << d;
    }
    t << plain("M15", "Tfropcrl", "操作员管理");
    {
        OpenerDef d = plain("M17", "TFrmark", "唛头设置");
        // A plain window that still writes 0 into pickerCaller when it opens.
        d.pickerCaller = 0;
        t << d;
    }
    t << master("M20", "AQbank", "TFrbank", "现金银行帐");
    t << master("M21", "Aqproduct", "TFrproduct", "产品资料");
    t << master("M22", "AQmaterial", "TFrmaterial", "材料配件库");
    t << master("M23", "Aqcustomer", "TFrcustomer", "客户资料");
    t << master("M24", "AQprovider", "TFrprovider", "供应商资料");
    t << master("M25", "AQbranch", "TFrbranch", "部门信息");
    t << master("M26", "AQemployee", "TFremployee", "员工档案资料");
    t << master("M27", "AQstore", "TFrstore", "仓库设置");
    t << codeList("M28", "ATunits", "TFrunits", "计量单位");
    t << codeList("M29", "ATptype", "TFrptype", "产品类型");
    t << codeList("M2A", "ATpackage", "TFrpackage", "包装形式");
    t << codeList("M2B", "ATspec", "TFrspec", "材料规格型号");
    t << codeList("M2C", "ATcolor", "TFrcolor", "材料颜色");
    // Stocktaking: the windows prepare their own data for their mode.
    t << stock("M41", 22, "TFrmaterialp", "材料配件_盘点");
    t << stock("M42", 23, "TFrmaterialp", "材料配件_盘点");
    // A command row among the stock windows; it does nothing until its module registers a command
    // for M43.
    t << command("M43");
    t << stock("M44", 24, "TFrmaterialp", "材料配件_盘点");
    t << stock("M45", 5, "TFrproductp", "产品库存管理");
    t << stock("M46", 7, "TFrproductp", "产品库存管理");
    t << stock("M47", 5, "TFrproductp", "产品库存管理");
    t << stock("M48", 6, "TFrproductp", "产品库存管理");
    // Opening balances.
    t << opening("M50", "AQbank", "TFrbank_b", "现金银行帐_期初建帐");
    t << opening("M51", "AQmaterial", "TFrmaterial_b", "材料配件_期初建帐");
    t << opening("M52", "Aqproduct", "TFrproduct_b", "产品资料_期初建帐");
    t << opening("M53", "AQprovider", "TFrprovider_b", "供应商_期初建帐");
    t << opening("M54", "Aqcustomer", "TFrcustomer_b", "客户_期初建帐");
    // Maintenance.
    t << plain("M71", "Tfrpack", "数据整理");
    {
        OpenerDef d = plain("M72", "Tfrcopydir", "数据备份恢复-请慎重选择!");
        d.gates = {admin("该用户无权使用此功能！")};
        t << d;
    }
    t << plain("M82", "TFrcompany", "修改公司信息,即可设定打印标题");
    {
        OpenerDef d = plain("M84", "Tfrdbcopy", "成批数据转换、删除、合并");
        // Same order as M13: maintenance password first, then the administrator check with this
        // refusal text.
        d.gates = {maintenance(), admin("该用户无权使用此功能！")};
        t << d;
    }
    // Commands of the closings and the annual backup.
    t << command("M11") << command("M73") << command("M74") << command("M75") << command("M76");

    // Document lists.
    t << docList("M31", "AQplanlist", "planlist", "", "Tfrplanlist", "客户定货单");
    t << docList("M32", "AQoutlist", "dh_mlist", "", "Tfrdh_mlist", "采购订货单据");
    t << docList("M33", "AQoutlist", "in_mlist", "", "Tfrin_mlist", "采购入库单据");
    t << docList("M34", "AQoutlist", "in_mbacklist", "", "Tfrin_mbacklist", "采购退料单据");
    t << docList("M3N", "AQplanlist", "boxlist", "", "Tfrboxlist", "纸箱订货单");
    t << docList("M3O", "AQplanlist", "boxinlist", "", "Tfrboxinlist", "纸箱收货单");
    // M35 and M39 share dataset, table and window and differ only in the assemblyMode they write,
    // "F" or "T"; the other paired rows below follow the same pattern.
    t << docList("M35", "AQoutlist", "out_mlist", "F", "Tfrout_mlist", " 生产领料单");
    t << docList("M39", "AQoutlist", "out_mlist", "T", "Tfrout_mlist", " 生产领料单");
    t << docList("M36", "AQoutlist", "out_mbacklist", "F", "Tfrout_mbacklist", " 生产退料单据");
    t << docList("M3A", "AQoutlist", "out_mbacklist", "T", "Tfrout_mbacklist", " 生产退料单据");
    t << docList("M37", "AQoutlist", "in_blist", "F", "Tfrin_blist", " 半成品入库单");
    t << docList("M3B", "AQoutlist", "in_blist", "T", "Tfrin_blist", " 半成品入库单");
    t << docList("M38", "AQoutlist", "bh_blist", "F", "Tfrbh_blist", " 半成品报废单");
    t << docList("M3C", "AQoutlist", "bh_blist", "T", "Tfrbh_blist", " 半成品报废单");
    t << docList("M3D", "AQoutlist", "inlist", "", "Tfrinlist", "产品入库单据");
    t << docList("M3E", "AQoutlist", "inbacklist", "", "Tfrinbacklist", "产品返工单据");
    t << docList("M3F", "AQoutlist", "bhlist", "", "Tfrbhlist", "产品报废单据");
    t << docList("M3G", "AQoutlist", "outlist", "", "Tfroutlist", "销售单据");
    t << docList("M3H", "AQoutlist", "outbacklist", "", "Tfroutbacklist", "销售退货单据");
    t << docList("M3I", "AQoutlist", "out_slist", "", "Tfrout_slist", "送样单据");
    t << docList("M3J", "AQoutlist", "out_blist", "", "Tfrout_blist", "客户补配件单");
    t << docList("M91", "AQoutlist", "out_wlist", "F", "Tfrout_wlist", "外加工领料单");
    t << docList("M94", "AQoutlist", "out_wlist", "T", "Tfrout_wlist", "外加工领料单");
    t << docList("M92", "AQoutlist", "in_wlist", "F", "Tfrin_wlist", "外加工回收单据");
    t << docList("M95", "AQoutlist", "in_wlist", "T", "Tfrin_wlist", "外加工回收单据");
    t << docList("M93", "AQoutlist", "bh_wlist", "F", "Tfrbh_wlist", "外加工报废单据");
    t << docList("M96", "AQoutlist", "bh_wlist", "T", "Tfrbh_wlist", "外加工报废单据");
    t << docList("M3K", "AQoutlist", "getlist", "", "Tfrgetlist", "收款单据");
    t << docList("M3L", "AQoutlist", "putlist", "", "Tfrputlist", "查询付款单");
    // Identical to the M3L row apart from the item name, so both items open the same window the
    // same way.
    t << docList("M97", "AQoutlist", "putlist", "", "Tfrputlist", "查询付款单");
    t << docList("M3M", "AQoutlist", "tranlist", "", "Tfrtranlist", "查询银行转帐单");

    // Summaries and ledgers: the window prepares its own data.
    t << plain("M61", "Tfrprovtotal", "供应商汇总帐");
    t << plain("M62", "Tfrin_mtotal", "采购入库汇总表");
    t << plain("M63", "Tfrin_mbacktotal", "采购退料汇总表");
    t << plain("M3P", "Tfrpboxtotal", "纸箱汇总表");
    t << plain("M64", "Tfrbrantotal", "部门汇总帐");
    t << plain("M65", "Tfrout_mtotal", "生产领料汇总表");
    t << plain("M66", "Tfrout_mbacktotal", "生产退料汇总表");
    t << plain("M67", "Tfrin_btotal", "半成品入库汇总表");
    t << plain("M68", "Tfrbh_btotal", "半成品报废汇总表");
    t << plain("M69", "Tfrintotal", "产品入库汇总表");
    t << plain("M6A", "Tfrinbacktotal", "产品返工汇总表");
    t << plain("M6B", "Tfrbhtotal", "产品报废汇总表");
    t << plain("M6C", "Tfrcustotalb", "车间在产库存");
    t << plain("M6D", "Tfrcusttotal", "客户汇总表");
    t << plain("M6E", "Tfrouttotal", "销售汇总表");
    t << plain("M6F", "Tfroutbacktotal", "销售退货汇表");
    t << plain("M6G", "Tfrout_stotal", "送样汇总表");
    t << plain("M6H", "Tfrout_btotal", "客户补样汇总表");
    t << plain("M98", "Tfrout_wtotal", "外加工领料汇总表");
    t << plain("M99", "Tfrin_wtotal", "外加工回收汇总表");
    t << plain("M9A", "Tfrbh_wtotal", "外加工报废汇总表");
    t << plain("M9B", "Tfrwrovtotal", "外加工厂汇总");
    t << plain("M9C", "Tfrcustotalw", "外加工厂库存");
    t << plain("M6I", "Tfrgettotal", "收款汇总表");
    t << plain("M6J", "Tfrputtotal", "付款汇总表");
    t << plain("M6K", "Tfrtrantotal", "银行转帐汇总表");
    t << plain("M6L", "Tfrbanktotal", "现金银行流水帐");
    return t;
}

// windows is keyed by window class, while itemWindows, commands and gates are keyed by item name.
// Each gates list holds the extra checks in the order they were added.
struct Registry {
    QHash<QString, WindowFactory> windows;
    QHash<QString, WindowFactory> itemWindows;
    QHash<QString, Command> commands;
    QHash<QString, QList<GateCheck>> gates;
    ShutdownHandler shutdown;
};

// A function-local static is constructed on first use, so registrations from any module's start-up
// code find it ready.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

const QList<OpenerDef>& OpenerRegistry::table() {
    // Built on the first call only; the list is never changed afterwards, so pointers from find
    // stay valid for the program's life.
    static const QList<OpenerDef> t = buildTable();
    return t;
}

const OpenerDef* OpenerRegistry::find(const QString& item) {
    // A linear scan over the table; an unknown item gives nullptr.
    for (const OpenerDef& d : table())
        if (d.item == item) return &d;
    return nullptr;
}

void OpenerRegistry::addWindow(const QString& windowClass, WindowFactory factory) {
    // QHash::insert replaces a factory already registered under the same class.
    registry().windows.insert(windowClass, std::move(factory));
}

void OpenerRegistry::addItemWindow(const QString& item, WindowFactory factory) {
    registry().itemWindows.insert(item, std::move(factory));
}

void OpenerRegistry::addCommand(const QString& item, Command c) { registry().commands.insert(item, std::move(c)); }

// Checks accumulate: registering the same check twice makes it run twice.
void OpenerRegistry::addGate(const QString& item, GateCheck check) { registry().gates[item].append(std::move(check)); }

void OpenerRegistry::clear() {
    registry().windows.clear();
    registry().itemWindows.clear();
    registry().commands.clear();
    registry().gates.clear();
}

bool OpenerRegistry::hasWindow(const QString& windowClass) { return registry().windows.contains(windowClass); }

QWidget* OpenerRegistry::createWindow(const QString& windowClass, QWidget* owner) {
    // value() gives an empty std::function for an unknown class, which tests false, so the answer
    // is nullptr rather than a call.
    const WindowFactory f = registry().windows.value(windowClass);
    return f ? f(owner) : nullptr;
}

bool OpenerRegistry::available(const QString& item) {
    const OpenerDef* d = find(item);
    if (!d) return false;
    // A command row needs a registered command. A window row needs either its own per-item factory
    // or a factory for its window class. Items outside the table are never available.
    if (d->window.isEmpty()) return registry().commands.contains(item);
    return registry().itemWindows.contains(item) || registry().windows.contains(d->window);
}

bool passGate(const Gate& gate) {
    switch (gate.kind) {
    case GateKind::Administrator:
        return requireAdmin(gate.refusal);
    case GateKind::AdministratorNamed:
        // The refusal names the administrator number from Settings.
        return requireAdmin(QStringLiteral("该用户无此权限,请用") + Settings::adminNo() + QStringLiteral("登录系统！"));
    case GateKind::OperatorPassword:
        // Without the data module the gate refuses without asking for anything.
        return frdm() && confirmOperatorPassword(frdm()->ADOCon);
    case GateKind::MaintenancePassword:
        return confirmMaintenancePassword();
    }
    // Reached only for a kind value outside the enum; it refuses.
    return false;
}

QWidget* runOpener(const QString& item, QWidget* mainWindow) {
    const OpenerDef* d = OpenerRegistry::find(item);
    // Unknown or unregistered items end here, before any gate asks the user anything.
    if (!d || !OpenerRegistry::available(item)) return nullptr;

    // Table gates first, then the checks the window's module added. The first refusal returns
    // before any state field is written or the main window is disabled.
    for (const Gate& g : d->gates)
        if (!passGate(g)) return nullptr;
    for (const GateCheck& check : registry().gates.value(item))
        if (!check()) return nullptr;

    if (d->window.isEmpty()) {
        // The command is present because available checked it; a command row always answers
        // nullptr.
        registry().commands.value(item)(mainWindow);
        return nullptr;
    }

    MainState& s = state();
    // The state fields are written before the factory runs. A failure later on does not reset
    // them.
    if (d->pickerCaller >= 0) s.pickerCaller = d->pickerCaller;
    if (!d->newDocFlag.isEmpty()) s.newDocFlag = d->newDocFlag;
    if (!d->assemblyMode.isEmpty()) s.assemblyMode = d->assemblyMode;

    // The disabled top-level window is not enabled again on success; the shown window is left to
    // do that when it closes.
    QWidget* top = mainWindow ? mainWindow->window() : nullptr;
    if (top) top->setEnabled(false);
    QWidget* window = nullptr;
    try {
        // The per-item factory takes precedence. operator[] on windows cannot add an empty entry
        // here because available already found one for this class or item.
        const WindowFactory& factory = registry().itemWindows.contains(item) ? registry().itemWindows[item]
                                                                              : registry().windows[d->window];
        window = factory(mainWindow);
        // A factory answering nullptr is reported as an error naming the window class.
        if (!window) throw kit::Error(QStringLiteral("%1: 窗口无法创建").arg(d->window));
        if (!d->dataset.isEmpty()) {
            // The dataset is looked up by name in the data module. A missing module or dataset
            // raises a database error naming the dataset.
            kit::db::Dataset* ds = frdm() ? frdm()->dataset(d->dataset) : nullptr;
            if (!ds) throw kit::DatabaseError(QStringLiteral("%1: 没有这个数据集").arg(d->dataset));
            // Only document lists carry SQL text: the dataset is closed before its text changes
            // and then reopened; other rows just open it as it is.
            if (!d->sql.isEmpty()) {
                ds->close();
                ds->setSql(d->sql);
            }
            ds->open();
        }
        kit::ui::openModeless(mainWindow, window);
    } catch (...) {
        delete window;
        if (top) top->setEnabled(true);
        throw;
    }
    return window;
}

// A later call replaces the earlier handler; clear leaves it in place.
void setShutdownHandler(ShutdownHandler handler) { registry().shutdown = std::move(handler); }

const ShutdownHandler& shutdownHandler() { return registry().shutdown; }

} // namespace app
