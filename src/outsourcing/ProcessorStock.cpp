/*
 * Describes the stock held at outside processors as a production held-stock kind over custtotalw
 * and provider. It also describes that kind's list, correction window and print. Each description
 * is built once, as a function-local static, and returned by reference.
 */
#include "outsourcing/ProcessorStock.h"

namespace outsourcing {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

const production::HeldStock& processorStock() {
    // A processor is found by exactly its code; the rows stored under a code no processor has
    // are listed all the same.
    static const production::HeldStock k{QStringLiteral("custtotalw"), QStringLiteral("provider"), S("确实要修改外加工厂库存吗?"), true,
                                         true};
    return k;
}

const production::HeldStockWindows& processorStockWindows() {
    // The layout is a static so that h.layout, set below, keeps pointing to a live object.
    static const production::layouts::HeldStockLayout layout{QStringLiteral("Tfrrcustotalw"), S("外加工库存"),       S("外加工号"), S("外加工名"),
                                                    QStringLiteral("QRLabel7"),      QStringLiteral("QRLabel8"), QStringLiteral("AQprovider")};
    // An immediately invoked lambda fills the description once, on the first call.
    static const production::HeldStockWindows w = [] {
        production::HeldStockWindows h;
        // The window points at processorStock()'s single instance, so the list and the kind share
        // one description.
        h.kind = &processorStock();
        h.windowClass = QStringLiteral("Tfrcustotalw");
        h.caption = S("外加工厂库存");
        h.codeCaption = S("外加工号");
        h.nameCaption = S("外加工名");
        h.codeHint = S("双击进入供应商表");
        h.notFound = S("查无此供应商号！");
        h.notFoundAgain = S("查无此外加工号！");
        h.modifyButton = QStringLiteral("Button1");
        // dj_n and amount show the stock left at the processor. For example, 100 issued and 60
        // received back gives a 库存数量 of 40.
        h.columns = {{"sphh", S("编号"), 10},       {"spmc", S("名称"), 16},       {"unit", S("单位"), 6},
                     {"sl", S("领料数量"), 9},      {"ss", S("领料重量"), 9},      {"sl_j", S("回收数量"), 9},
                     {"js", S("回收重量"), 9},      {"dj_n", S("库存数量"), 9},    {"amount", S("库存重量"), 9},
                     {"djh", S("备注"), 8}};
        h.holderDataset = QStringLiteral("AQprovider");
        h.holderSql = QStringLiteral("SELECT * from provider");
        h.pickerWindow = QStringLiteral("TFrprovider");
        h.pickerCaller = 34;
        h.closeOpensHeader = false;
        h.editClass = QStringLiteral("Tfrcustotalwedit");
        h.editCaption = S("修改外加工厂库存");
        h.layout = &layout;
        return h;
    }();
    return w;
}

} // namespace outsourcing
