/*
 * Turns the product edit window's box texts into product rows and back again. fromCurrent formats
 * Aqproduct's current row as texts. addDefaults and resetForNew prepare the texts for add mode and
 * for a new record. leaveDimension and leaveDozens recompute derived boxes when a box is left.
 * save checks, parses and writes through writeRecord, then hands the picture to finishSave. Apart
 * from the constructor's data module, the editor keeps no state: the window owns the texts and
 * passes a ProductForm in and out.
 */
#include "masterdata/frame/Columns.h"
#include "masterdata/products/ProductEditor.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/sys/Paths.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/Pictures.h"
#include "masterdata/frame/Records.h"

#include <QImage>
#include <QSqlQuery>

namespace masterdata {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }
QString plain(double v) { return kit::db::Formats::plainNumber(v); }

} // namespace

double cartonVolume(double l, double w, double h) { return l * w * h / 1000000.0; }

// Example: 0.06 m³ × 35.32 = 2.1192 cubic feet.
double cubicFeetOf(double cubicMetres) { return cubicMetres * 35.32; }

QString productPictureDir() { return kit::programPath(QStringLiteral("picture")); }

ProductEditor::ProductEditor(app::Tfrdm& dm) : dm_(dm) {}

QStringList ProductEditor::packages() const {
    QStringList out;
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT name from package"));
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}

void ProductEditor::addDefaults(ProductForm& f) {
    // The warehouse is saved first because assigning a fresh ProductForm empties every field,
    // storename included.
    const QString store = f.storename;
    f = ProductForm();
    f.storename = store;
    // Unlike resetForNew, this list includes dj_j, so the cost price also starts at "0". The text
    // boxes stay empty.
    for (QString* n : {&f.l, &f.w, &f.h, &f.spnh, &f.spds, &f.spccxh, &f.sl_sw, &f.sl_s, &f.spmz, &f.spzz, &f.dj_j,
                       &f.dj_w, &f.dj_n, &f.volume, &f.cubicFeet, &f.sl_j})
        *n = QStringLiteral("0");
}

ProductForm ProductEditor::fromCurrent() const {
    kit::db::Dataset& ds = *dm_.Aqproduct;
    ProductForm f;
    if (!ds.isOpen() || ds.isEmpty()) return f;
    f.sphh = textOf(ds, "sphh");
    f.storename = textOf(ds, "storename");
    f.spmc = textOf(ds, "spmc");
    f.spbzxh = textOf(ds, "spbzxh");
    f.spgg = textOf(ds, "spgg");
    f.bz = textOf(ds, "bz");
    f.spccxh = textOf(ds, "spccxh");
    f.l = plain(numberOf(ds, "l"));
    f.w = plain(numberOf(ds, "w"));
    f.h = plain(numberOf(ds, "h"));
    f.spnh = plain(numberOf(ds, "spnh"));
    f.spds = plain(numberOf(ds, "spds"));
    f.sl_sw = plain(numberOf(ds, "sl_sw"));
    f.sl_s = plain(numberOf(ds, "sl_s"));
    f.sl_j = plain(numberOf(ds, "sl_j"));
    f.spmz = fixed(numberOf(ds, "spmz"), 2);
    f.spzz = fixed(numberOf(ds, "spzz"), 2);
    f.volume = fixed(numberOf(ds, "sptj"), 2);
    f.dj_j = fixed(numberOf(ds, "dj_j"), 2);
    f.dj_w = fixed(numberOf(ds, "dj_w"), 2);
    f.dj_n = fixed(numberOf(ds, "dj_n"), 2);
    const double l = numberOf(ds, "l"), w = numberOf(ds, "w"), h = numberOf(ds, "h");
    // Example: l 50, w 40, h 30 gives "2.119". With h 0 and a stored sptj of 0.06, it gives "2.12"
    // with only 2 decimals.
    f.cubicFeet = (l != 0 && w != 0 && h != 0) ? fixed(cubicFeetOf(cartonVolume(l, w, h)), 3)
                                               : fixed(cubicFeetOf(numberOf(ds, "sptj")), 2);
    return f;
}

void ProductEditor::resetForNew(ProductForm& f, bool copyPrevious) {
    f.sphh.clear();
    // When copying the previous record, only the code is emptied, so the duplicate-code check in
    // save is what forces a new code.
    if (copyPrevious) return;
    f.spmc.clear();
    f.spgg.clear();
    f.bz.clear();
    for (QString* n : {&f.l, &f.w, &f.h, &f.volume, &f.cubicFeet, &f.spds, &f.spccxh, &f.spnh, &f.sl_sw, &f.sl_s,
                       &f.sl_j, &f.spmz, &f.spzz, &f.dj_w, &f.dj_n})
        *n = QStringLiteral("0");
}

void ProductEditor::leaveDimension(ProductForm& f) {
    // Empty dimension boxes are turned into "0" before they are read, so the boxes show 0 after
    // leaving.
    for (QString* b : {&f.l, &f.w, &f.h}) zeroIfEmpty(*b);
    const double l = boxValue(f.l), w = boxValue(f.w), h = boxValue(f.h);
    // If any dimension is 0, both derived boxes keep whatever text they had.
    if (l == 0 || w == 0 || h == 0) return;
    const double v = cartonVolume(l, w, h);
    f.volume = fixed(v, 3);
    f.cubicFeet = fixed(cubicFeetOf(v), 3);
}

void ProductEditor::leaveDozens(ProductForm& f) {
    zeroIfEmpty(f.spds);
    zeroIfEmpty(f.spccxh);
    // Example: 打数 3 and 只数 5 give 3 × 12 + 5 = 41.
    f.sl_sw = plain(boxValue(f.spds) * 12 + boxValue(f.spccxh));
}

std::optional<QImage> ProductEditor::picture(const QString& code) {
    return pictures::loadPictureFile(productPictureDir(), code);
}

SaveResult ProductEditor::save(const ProductForm& typed, const QString& pictureSource) {
    SaveResult r;
    app::MainState& st = app::state();
    kit::db::Connection& con = dm_.ADOCon;
    kit::db::Dataset& ds = *dm_.Aqproduct;
    // Any recordEditMode other than "F" is treated as add.
    const bool add = st.recordEditMode != QStringLiteral("F");

    // The check is made on the trimmed text, so a code made only of spaces is refused too. The
    // focus tells the window which box to return to.
    if (typed.sphh.trimmed().isEmpty()) {
        kit::ui::warning(S("货号不能为空!"));
        r.focus = SaveBox::Code;
        return r;
    }
    ProductForm f = typed;
    // Empty number boxes become "0" so that the parsing below does not meet empty text.
    for (QString* b : {&f.spccxh, &f.l, &f.w, &f.h, &f.spds, &f.spnh, &f.sl_sw, &f.sl_s, &f.sl_j, &f.spmz, &f.spzz,
                       &f.dj_w, &f.dj_n, &f.volume, &f.dj_j})
        zeroIfEmpty(*b);

    // Codes compare exactly: codes that differ in letter case are different codes.
    r.focus = refuseTaken(con, QStringLiteral("product"), QStringLiteral("sphh"), f.sphh,
                          add ? S("该产品货号已存在,不能再录入！ ") : S("该货号已存在,不能再录入！ "), QStringLiteral("spmc"),
                          f.spmc.trimmed(), S("该产品名称已存在,是否要保存这次修改?"), add ? QString() : st.recordKey);
    if (r.focus != SaveBox::None) return r;

    // Every number is read before anything is written (a text that is no number stops here).
    const double l = boxNumber(f.l), w = boxNumber(f.w), h = boxNumber(f.h), spds = boxNumber(f.spds),
                 spnh = boxNumber(f.spnh), slsw = boxNumber(f.sl_sw), sls = boxNumber(f.sl_s), slj = boxNumber(f.sl_j),
                 spmz = boxNumber(f.spmz), spzz = boxNumber(f.spzz), djj = boxNumber(f.dj_j), djw = boxNumber(f.dj_w),
                 djn = boxNumber(f.dj_n);
    writeRecord(con, ds, QStringLiteral("product"), add, [&] {
        // sptj is always recomputed from l, w and h; the typed volume text is never stored.
        setColumns(ds, {{"bz", f.bz}, {"sphh", f.sphh}, {"spmc", f.spmc}, {"spbzxh", f.spbzxh}, {"storename", f.storename},
                        {"spgg", f.spgg}, {"l", l}, {"w", w}, {"h", h}, {"sptj", cartonVolume(l, w, h)}, {"spds", spds},
                        {"spnh", spnh}, {"sl_sw", slsw}, {"sl_s", sls}, {"sl_j", slj}, {"spmz", spmz}, {"spzz", spzz},
                        {"dj_j", djj}, {"dj_w", djw}, {"dj_n", djn}, {"spccxh", f.spccxh}});
        // Only new rows get szbj and phbj set to false. phbj is the flag that formulaCaption reads
        // as "has a formula".
        if (add) setColumns(ds, {{"szbj", false}, {"phbj", false}});
    });

    // The picture step runs only after the row has been written.
    return finishSave(pictureSource, productPictureDir(), f.sphh);
}

} // namespace masterdata
