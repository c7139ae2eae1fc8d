/*
 * Converts between the material edit window's boxes and the material table without widgets. The
 * constructor reads decimal counts from the config row, and fromCurrent uses them to format the
 * list's current row. The leave methods derive dependent numbers when a box is left. save checks
 * rights, code and name, then writes the row and the formula rows that use it. The shared app
 * state's recordEditMode and recordKey decide between add and modify and which row is found again
 * afterwards, so they must be set before save is called.
 */
#include "masterdata/frame/Columns.h"
#include "masterdata/materials/MaterialEditor.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/Records.h"
#include "masterdata/frame/Rights.h"
#include "masterdata/materials/MaterialPicture.h"

#include <QSqlQuery>
#include <cmath>

namespace masterdata {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Example: ",0.00" gives 5 - 3 = 2 decimals and "0.000" gives 5 - 2 = 3. An empty or one-character
// format gives a negative count that the clamp raises to 0. Anything above 10 is capped at 10.
int MaterialDecimals::of(const QString& format) {
    int n = int(format.size()) - (format.contains(QLatin1Char(',')) ? 3 : 2);
    return std::clamp(n, 0, 10);
}

MaterialEditor::MaterialEditor(app::Tfrdm& dm) : dm_(dm) { readDecimals(); }

// Only the first config row counts. With no row the decimals keep what they had: the defaults of
// 2, or the values from an earlier read.
void MaterialEditor::readDecimals() {
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT priceformat, qtypformat, weightformat from config"));
    if (q.next()) {
        dec_.price = MaterialDecimals::of(q.value(0).toString());
        dec_.quantityp = MaterialDecimals::of(q.value(1).toString());
        dec_.weight = MaterialDecimals::of(q.value(2).toString());
    }
}

// Example: v = 12345.678 gives mag = floor(4.09) + 1 = 5 and room = 5, so with 2 decimals the
// result is "12345.68". v = 123456789.5 gives room 1, so at most one decimal shows. Below 1 in
// size, mag is at most 0 and room stays 10. Zero is special-cased because log10(0) has no finite
// value.
QString MaterialEditor::formatNumber(double v, int decimals) const {
    // Fixed-point with at most 10 significant digits.
    const double mag = v == 0 ? 0 : std::floor(std::log10(std::fabs(v))) + 1;
    const int room = std::max(0, 10 - int(std::max(0.0, mag)));
    return QString::number(v, 'f', std::min(decimals, room));
}

QString MaterialEditor::proposeCode() const { return nextKey(dm_.ADOCon, QStringLiteral("material"), 10); }

MaterialForm MaterialEditor::addDefaults() const {
    MaterialForm f;
    f.id = proposeCode();
    f.price = QStringLiteral("0");
    f.quantityp = QStringLiteral("1");
    f.weight = QStringLiteral("0");
    f.quantity = QStringLiteral("0");
    f.fitsl = QStringLiteral("0");
    f.sl_j = QStringLiteral("0");
    f.sl_s = QStringLiteral("0");
    return f;
}

// The code is proposed before the branch, so both paths end with a fresh code. With copyPrevious
// every other box keeps the previous record's text. Without it, only the four combo-box texts
// survive the reset to the add defaults.
void MaterialEditor::resetForNew(MaterialForm& form, bool copyPrevious) const {
    const QString code = proposeCode();
    if (!copyPrevious) {
        MaterialForm d = addDefaults();
        d.storename = form.storename;
        d.unit = form.unit;
        d.spec = form.spec;
        d.color = form.color;
        form = d;
    }
    form.id = code;
}

// Returns an all-empty form when the list is closed or empty. 数量 and 正常存量 always show one decimal.
// 数量/模 and 模/斤 use the 数量/斤 decimals.
MaterialForm MaterialEditor::fromCurrent() const {
    kit::db::Dataset& ds = *dm_.AQmaterial;
    MaterialForm f;
    if (!ds.isOpen() || ds.isEmpty()) return f;
    f.id = textOf(ds, "id");
    f.storename = textOf(ds, "storename");
    f.name = textOf(ds, "name");
    f.unit = textOf(ds, "unit");
    f.spec = textOf(ds, "spec");
    f.color = textOf(ds, "color");
    f.remark = textOf(ds, "remark");
    f.price = formatNumber(numberOf(ds, "price"), dec_.price);
    f.quantityp = formatNumber(numberOf(ds, "quantityp"), dec_.quantityp);
    f.sl_j = formatNumber(numberOf(ds, "sl_j"), dec_.quantityp);
    f.sl_s = formatNumber(numberOf(ds, "sl_s"), dec_.quantityp);
    f.weight = formatNumber(numberOf(ds, "weight"), dec_.weight);
    f.quantity = formatNumber(numberOf(ds, "quantity"), 1);
    f.fitsl = formatNumber(numberOf(ds, "fitsl"), 1);
    return f;
}

// Example: 数量/斤 "2.5" and 重量 "4" give 数量 "10.0" with one decimal. If either is 0, 数量 keeps its
// text.
void MaterialEditor::leaveQuantityPerJin(MaterialForm& f) const {
    zeroIfEmpty(f.quantityp);
    zeroIfEmpty(f.weight);
    const double qp = boxValue(f.quantityp), w = boxValue(f.weight);
    if (qp != 0 && w != 0) f.quantity = formatNumber(qp * w, 1);
}

// Example: 数量/斤 12 and 数量/模 4 give 模/斤 "3.00" at the default 2 decimals. Both are checked for 0,
// which keeps the division away from a zero divisor.
void MaterialEditor::leavePiecesPerMould(MaterialForm& f) const {
    zeroIfEmpty(f.sl_j);
    zeroIfEmpty(f.sl_s);
    const double qp = boxValue(f.quantityp), slj = boxValue(f.sl_j);
    if (qp != 0 && slj != 0) f.sl_s = formatNumber(qp / slj, dec_.quantityp);
}

void MaterialEditor::leaveNumber(QString& box) { zeroIfEmpty(box); }

// Example: name "M3-螺丝-红", previous colour "红", new colour "黑". The suffix "-红" matches and cut
// becomes 2, leaving "M3-螺丝", and the result is "M3-螺丝-黑". A suffix as long as the whole name is
// skipped, so the name part is never chopped to nothing. A blank colour leaves the name untouched.
void MaterialEditor::leaveColor(MaterialForm& f, const QString& previousColour, const QStringList& colours) {
    const QString color = f.color.trimmed();
    if (color.isEmpty()) return;
    QString name = f.name.trimmed();
    // The longest colour suffix the name carries goes; the rest of the name stays whole.
    int cut = 0;
    for (const QString& c : QStringList{previousColour, color} + colours) {
        const QString suffix = QLatin1Char('-') + c.trimmed();
        if (c.trimmed().isEmpty() || !name.endsWith(suffix) || suffix.size() >= name.size()) continue;
        cut = std::max(cut, int(suffix.size()));
    }
    name.chop(cut);
    f.name = name + QLatin1Char('-') + color;
}

MaterialSaveResult MaterialEditor::save(const MaterialForm& form, const QString& pictureSource) {
    MaterialSaveResult r;
    app::MainState& st = app::state();
    kit::db::Connection& con = dm_.ADOCon;
    kit::db::Dataset& ds = *dm_.AQmaterial;
    // Any mode other than "F" counts as add.
    const bool add = st.recordEditMode != QStringLiteral("F");

    // Warehouse rights: the row modified, then the warehouse in the box. An add touches no
    // row of the list, so only the box's warehouse counts there.
    if (!add && ds.isOpen() && !ds.isEmpty() &&
        !checkWarehouse(con, ds.fieldByName(QStringLiteral("storename")).asString()))
        return r;
    // Both rights checks return the default result without a warning from this code. The box's
    // warehouse is checked in both modes.
    if (!checkWarehouse(con, form.storename)) return r;

    if (form.id.trimmed().isEmpty()) {
        kit::ui::warning(S("编号不能为空!"));
        r.focus = MaterialBox::Code;
        return r;
    }
    // Codes and names compare exactly: codes that differ in letter case are different codes.
    r.focus = refuseTaken(con, QStringLiteral("material"), QStringLiteral("id"), form.id,
                          add ? S("该材料编号已存在,不能再录入！ ") : S("该编号已存在,不能再录入！ "), QStringLiteral("name"),
                          form.name, S("该名称已存在,是否要保存这次修改?"), add ? QString() : st.recordKey);
    if (r.focus != SaveBox::None) return r;

    // Every number is read before anything is written (a text that is no number stops here).
    const double price = boxNumber(form.price), quantityp = boxNumber(form.quantityp), weight = boxNumber(form.weight),
                 quantity = boxNumber(form.quantity), fitsl = boxNumber(form.fitsl), slj = boxNumber(form.sl_j),
                 sls = boxNumber(form.sl_s);
    // The first callback fills every column, and a new row also starts with szbj false. The second
    // does nothing on an add. On a modify it carries the new name, spec, unit and price into the
    // directions and mdirections rows whose materialid equals recordKey.
    writeRecord(con, ds, QStringLiteral("material"), add, [&] {
        setColumns(ds, {{"id", form.id}, {"name", form.name}, {"price", price}, {"unit", form.unit},
                        {"quantityp", quantityp}, {"weight", weight}, {"quantity", quantity},
                        {"storename", form.storename}, {"spec", form.spec}, {"remark", form.remark}, {"fitsl", fitsl},
                        {"sl_j", slj}, {"sl_s", sls}, {"color", form.color}});
        if (add) setColumns(ds, {{"szbj", false}});
    }, [&] {
        if (add) return;
        // The formula rows that use the material follow its name, 规格, unit and price.
        for (const char* t : {"directions", "mdirections"})
            con.exec(QStringLiteral("update %1 set materialname=:p2, spec=:p3, unit=:p4, price=:p5 where materialid=:p1 ")
                         .arg(QString::fromLatin1(t)),
                     {{QStringLiteral("p1"), st.recordKey},
                      {QStringLiteral("p2"), form.name},
                      {QStringLiteral("p3"), form.spec},
                      {QStringLiteral("p4"), form.unit},
                      {QStringLiteral("p5"), price}});
    });
    // The list is re-read and the cursor moved to the row whose intno equals recordKey.
    ds.refresh();
    ds.locate(QStringLiteral("intno"), st.recordKey);

    // The picture step runs last with the code as typed, and its result is what save returns. The
    // row written above stays written whatever that step reports.
    return finishSave(pictureSource, pictures::materialPictureDir(), form.id);
}

} // namespace masterdata
