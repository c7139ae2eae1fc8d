/*
 * Builds the search options and the quantity and weight value editor shared by the material
 * opening list and the material stocktaking. The caller supplies the window class, the caption and
 * the columns for the quantity and weight boxes. A leave hook then derives the quantity from the
 * weight and the pieces per jin.
 */
#include "masterdata/opening/MaterialValues.h"

namespace masterdata::opening {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

QList<SearchOption> materialFindOptions() {
    // "初值非0" carries its own condition, rest<>0.0, and its own order by namekey and intno, so the
    // typed text plays no part.
    SearchOption nonZero{S("初值非0"), QStringLiteral("rest"), Match::Contains, QStringLiteral("rest<>0.0 "),
                         QStringLiteral("namekey,intno")};
    return {{S("编号"), QStringLiteral("id"), Match::Contains, {}, {}},
            {S("名称"), QStringLiteral("name"), Match::Contains, {}, {}},
            {S("仓库"), QStringLiteral("storename"), Match::Contains, {}, {}},
            nonZero};
}

ValueEditorDef materialValueEditor(const QString& windowClass, const QString& caption, const MaterialValueBox& quantity,
                                   const MaterialValueBox& weight) {
    ValueEditorDef d;
    d.windowClass = windowClass;
    d.caption = caption;
    d.cancelCaption = S("返回");
    // The pieces-per-jin box is not typed into and accepts any keys. The quantity and weight boxes
    // take numbers and are saved, each also writing its alsoColumn when the caller gives one.
    ValueBox perJin{QStringLiteral("Edit1"), S("数量/斤"), QStringLiteral("quantityp"), false, BoxKeys::Any, 2};
    ValueBox qty{QStringLiteral("Edit5"), quantity.label, quantity.column, true, BoxKeys::Number, 2};
    qty.saved = true;
    qty.alsoColumn = quantity.alsoColumn;
    ValueBox wt{QStringLiteral("Edit6"), weight.label, weight.column, true, BoxKeys::Number, 2};
    wt.saved = true;
    wt.alsoColumn = weight.alsoColumn;
    d.boxes = {{QStringLiteral("Edit2"), S("编号"), QStringLiteral("id")},
               {QStringLiteral("Edit3"), S("名称"), QStringLiteral("name")},
               {QStringLiteral("Edit4"), S("单位"), QStringLiteral("unit")},
               perJin,
               qty,
               wt};
    d.enterOrder = {QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
                    QStringLiteral("Edit6")};
    // Enter in Edit1 jumps straight to the quantity box.
    d.enterJumps = {{QStringLiteral("Edit1"), QStringLiteral("Edit5")}};
    d.focusBox = QStringLiteral("Edit5");
    // Leaving a box recomputes the quantity from Edit1 and Edit6. For example, 12 pieces per jin
    // and weight 2.5 give a quantity of 30 in Edit5.
    d.onLeave = [](ValueTexts& t, const QString& box) {
        piecesFromWeight(t, box, QStringLiteral("Edit1"), QStringLiteral("Edit5"), QStringLiteral("Edit6"));
    };
    return d;
}

} // namespace masterdata::opening
