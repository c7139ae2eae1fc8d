#include "masterdata/materials/MaterialEditor.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/Rights.h"
#include "masterdata/materials/MaterialPicture.h"

#include <QSqlQuery>
#include <cmath>

namespace masterdata {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

double number(const QString& text) {
    std::optional<double> v = kit::db::Formats::parseNumber(text);
    if (!v) throw kit::ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return *v;
}

// The value of a box for the derived figures: an unreadable text counts as 0 there (the save
// reports it).
double value(const QString& text) { return kit::db::Formats::parseNumber(text).value_or(0.0); }

void zeroIfEmpty(QString& box) {
    if (box.trimmed().isEmpty()) box = QStringLiteral("0");
}

} // namespace

int MaterialDecimals::of(const QString& format) {
    int n = int(format.size()) - (format.contains(QLatin1Char(',')) ? 3 : 2);
    return std::clamp(n, 0, 10);
}

MaterialEditor::MaterialEditor(app::Tfrdm& dm) : dm_(dm) { readDecimals(); }

void MaterialEditor::readDecimals() {
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT priceformat, qtypformat, weightformat from config"));
    if (q.next()) {
        dec_.price = MaterialDecimals::of(q.value(0).toString());
        dec_.quantityp = MaterialDecimals::of(q.value(1).toString());
        dec_.weight = MaterialDecimals::of(q.value(2).toString());
    }
}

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

MaterialForm MaterialEditor::fromCurrent() const {
    kit::db::Dataset& ds = *dm_.AQmaterial;
    MaterialForm f;
    if (!ds.isOpen() || ds.isEmpty()) return f;
    auto t = [&](const char* n) { return ds.fieldByName(QString::fromLatin1(n)).asString(); };
    auto d = [&](const char* n, int dec) { return formatNumber(ds.fieldByName(QString::fromLatin1(n)).asFloat(), dec); };
    f.id = t("id");
    f.storename = t("storename");
    f.name = t("name");
    f.unit = t("unit");
    f.spec = t("spec");
    f.color = t("color");
    f.remark = t("remark");
    f.price = d("price", dec_.price);
    f.quantityp = d("quantityp", dec_.quantityp);
    f.sl_j = d("sl_j", dec_.quantityp);
    f.sl_s = d("sl_s", dec_.quantityp);
    f.weight = d("weight", dec_.weight);
    f.quantity = d("quantity", 1);
    f.fitsl = d("fitsl", 1);
    return f;
}

void MaterialEditor::leaveQuantityPerJin(MaterialForm& f) const {
    zeroIfEmpty(f.quantityp);
    zeroIfEmpty(f.weight);
    const double qp = value(f.quantityp), w = value(f.weight);
    if (qp != 0 && w != 0) f.quantity = formatNumber(qp * w, 1);
}

void MaterialEditor::leavePiecesPerMould(MaterialForm& f) const {
    zeroIfEmpty(f.sl_j);
    zeroIfEmpty(f.sl_s);
    const double qp = value(f.quantityp), slj = value(f.sl_j);
    if (qp != 0 && slj != 0) f.sl_s = formatNumber(qp / slj, dec_.quantityp);
}

void MaterialEditor::leaveNumber(QString& box) { zeroIfEmpty(box); }

void MaterialEditor::leaveColor(MaterialForm& f) {
    const QString color = f.color.trimmed();
    if (color.isEmpty()) return;
    QString name = f.name.trimmed();
    const int dash = name.indexOf(QLatin1Char('-'));
    if (dash >= 0) name = name.left(dash);
    f.name = name + QLatin1Char('-') + color;
}

MaterialSaveResult MaterialEditor::save(const MaterialForm& form, const QString& pictureSource) {
    MaterialSaveResult r;
    app::MainState& st = app::state();
    kit::db::Connection& con = dm_.ADOCon;
    kit::db::Dataset& ds = *dm_.AQmaterial;
    const bool add = st.recordEditMode != QStringLiteral("F");

    // Warehouse rights: the row modified, then the warehouse in the box. An add touches no
    // row of the list, so only the box's warehouse counts there.
    if (!add && ds.isOpen() && !ds.isEmpty() &&
        !checkWarehouse(con, ds.fieldByName(QStringLiteral("storename")).asString()))
        return r;
    if (!checkWarehouse(con, form.storename)) return r;

    if (form.id.trimmed().isEmpty()) {
        kit::ui::warning(S("编号不能为空!"));
        r.focus = MaterialBox::Code;
        return r;
    }
    // Codes and names compare exactly: codes that differ in letter case are different codes.
    const QString except = add ? QString() : st.recordKey;
    if (valueTaken(con, QStringLiteral("material"), QStringLiteral("id"), form.id, except)) {
        kit::ui::warning(add ? S("该材料编号已存在,不能再录入！ ") : S("该编号已存在,不能再录入！ "));
        r.focus = MaterialBox::Code;
        return r;
    }
    if (valueTaken(con, QStringLiteral("material"), QStringLiteral("name"), form.name, except) &&
        !kit::ui::confirm(S("该名称已存在,是否要保存这次修改?"), S("提示！"))) {
        r.focus = MaterialBox::Name;
        return r;
    }

    // Every number is read before anything is written (a text that is no number stops here).
    const double price = number(form.price), quantityp = number(form.quantityp), weight = number(form.weight),
                 quantity = number(form.quantity), fitsl = number(form.fitsl), slj = number(form.sl_j),
                 sls = number(form.sl_s);
    auto writeBoxes = [&] {
        auto set = [&](const char* n, const QVariant& v) { ds.fieldByName(QString::fromLatin1(n)).setValue(v); };
        set("id", form.id);
        set("name", form.name);
        set("price", price);
        set("unit", form.unit);
        set("quantityp", quantityp);
        set("weight", weight);
        set("quantity", quantity);
        set("storename", form.storename);
        set("spec", form.spec);
        set("remark", form.remark);
        set("fitsl", fitsl);
        set("sl_j", slj);
        set("sl_s", sls);
        set("color", form.color);
    };

    {
        kit::db::Transaction tx(con);
        if (add) {
            const QString key = nextKey(con, QStringLiteral("material"), 10);
            ds.close();
            ds.setSql(QStringLiteral("SELECT * from material "));
            ds.open();
            ds.append();
            ds.fieldByName(QStringLiteral("intno")).setValue(key);
            st.recordKey = key;
            writeBoxes();
            ds.fieldByName(QStringLiteral("szbj")).setValue(false);
            ds.post();
        } else {
            if (!ds.isOpen()) ds.open();
            if (ds.isEmpty() || ds.fieldByName(QStringLiteral("intno")).asString() != st.recordKey) {
                if (!ds.locate(QStringLiteral("intno"), st.recordKey))
                    throw kit::DatabaseError(QStringLiteral("AQmaterial: 找不到记录 %1").arg(st.recordKey));
            }
            ds.edit();
            writeBoxes();
            ds.post();
            // The formula rows that use the material follow its name, 规格, unit and price.
            for (const char* t : {"directions", "mdirections"})
                con.exec(QStringLiteral("update %1 set materialname=:p2, spec=:p3, unit=:p4, price=:p5 where materialid=:p1 ")
                             .arg(QString::fromLatin1(t)),
                         {{QStringLiteral("p1"), st.recordKey},
                          {QStringLiteral("p2"), form.name},
                          {QStringLiteral("p3"), form.spec},
                          {QStringLiteral("p4"), form.unit},
                          {QStringLiteral("p5"), price}});
        }
        tx.commit();
    }
    ds.refresh();
    ds.locate(QStringLiteral("intno"), st.recordKey);

    if (!pictureSource.isEmpty() && !pictures::copyMaterialPicture(pictureSource, form.id)) {
        kit::ui::warning(pictures::copyFailedText());
        r.pictureFailed = true;
    }
    st.recordEditMode = QStringLiteral("F");
    kit::ui::info(S("数据保存完毕！ "));
    r.saved = true;
    return r;
}

} // namespace masterdata
