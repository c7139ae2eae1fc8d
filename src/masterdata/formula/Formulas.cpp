/*
 * The widget-free side of formula editing, working on the data module's datasets: AQdirections
 * holds the formula rows, AQmaterial1 the left material list, and Aqproduct or AQmaterial the
 * owner row. FormulaEditor copies the mode and owner key from the shared state once, when it is
 * built. start clears every szbj mark, lists the materials and opens the formula. add,
 * enterByCode, enterByName, removeRow and importMarked then change the rows. finish deletes
 * unfilled rows, clears the owner's phbj when no rows are left, and sets formulaMode back to 0.
 */
#include "masterdata/formula/Formulas.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"
#include "masterdata/formula/Search.h"

namespace masterdata::formula {

namespace {
// Turns a UTF-8 literal into a QString so the Chinese messages and options in this file keep their
// characters.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
} // namespace

QString formulaTable(int mode) {
    if (mode == ProductMode) return QStringLiteral("directions");
    if (mode == SemiMode) return QStringLiteral("mdirections");
    // Any mode other than 7 or 8 throws; the FormulaEditor constructor calls formulaTable only for
    // this check.
    throw kit::Error(QStringLiteral("配方模式错误: %1").arg(mode));
}

QString ownerTable(int mode) {
    if (mode == ProductMode) return QStringLiteral("product");
    if (mode == SemiMode) return QStringLiteral("material");
    throw kit::Error(QStringLiteral("配方模式错误: %1").arg(mode));
}

// Trimmed, so a stored role of "A " still counts as "A".
bool mayEditFormulas() { return app::state().operatorRights.trimmed() == QStringLiteral("A"); }

const QStringList& searchOptions() {
    static const QStringList o = {s("编号"), s("名称"), s("仓库")};
    return o;
}

// The material of a row read with "select * from material".
static MaterialData materialOf(const QSqlQuery& q) {
    // Missing or null columns come out as empty strings and 0, through QVariant's conversions.
    MaterialData m;
    m.intno = q.value(QStringLiteral("intno")).toString();
    m.id = q.value(QStringLiteral("id")).toString();
    m.name = q.value(QStringLiteral("name")).toString();
    m.spec = q.value(QStringLiteral("spec")).toString();
    m.unit = q.value(QStringLiteral("unit")).toString();
    m.storename = q.value(QStringLiteral("storename")).toString();
    m.price = q.value(QStringLiteral("price")).toDouble();
    m.quantityp = q.value(QStringLiteral("quantityp")).toDouble();
    return m;
}

MaterialData materialOf(const kit::db::Dataset& m) {
    MaterialData d;
    d.intno = m.fieldByName(QStringLiteral("intno")).asString();
    d.id = m.fieldByName(QStringLiteral("id")).asString();
    d.name = m.fieldByName(QStringLiteral("name")).asString();
    d.spec = m.fieldByName(QStringLiteral("spec")).asString();
    d.unit = m.fieldByName(QStringLiteral("unit")).asString();
    d.storename = m.fieldByName(QStringLiteral("storename")).asString();
    d.price = m.fieldByName(QStringLiteral("price")).asFloat();
    d.quantityp = m.fieldByName(QStringLiteral("quantityp")).asFloat();
    return d;
}

void fillFormulaRow(kit::db::Dataset& f, const MaterialData& m) {
    // Needs an open dataset with a current row; otherwise it throws the same "press 添加 first" text
    // that enter shows. The quantity is reset to 1 on every fill.
    if (!f.isOpen() || f.current() < 0) throw kit::Error(s("配方库中的没有记录,请先按新增！"));
    if (!f.isEditing()) f.edit();
    f[QStringLiteral("materialid")].setValue(m.intno);
    f[QStringLiteral("id")].setValue(m.id);
    f[QStringLiteral("materialname")].setValue(m.name);
    f[QStringLiteral("spec")].setValue(m.spec);
    f[QStringLiteral("unit")].setValue(m.unit);
    f[QStringLiteral("price")].setValue(m.price);
    f[QStringLiteral("storename")].setValue(m.storename);
    f[QStringLiteral("quantityp")].setValue(m.quantityp);
    f[QStringLiteral("quantity")].setValue(1.0);
    f.post();
}

QString nextFormulaKey(kit::db::Connection& con, const QString& table) {
    // The table name is spliced into the SQL text rather than bound, so only the two formula
    // tables are accepted.
    if (table != QStringLiteral("directions") && table != QStringLiteral("mdirections"))
        throw kit::Error(QStringLiteral("不是配方表: %1").arg(table));
    QVariant last = con.scalar(QStringLiteral("SELECT intno from %1 order by intno desc limit 1").arg(table));
    // Example: highest intno "0000000041" gives 41, so the result is "0000000042"; an empty table
    // gives an invalid scalar, 0, and "0000000001". Ordering the strings descending finds the
    // numeric maximum only because every key is padded to the same 10 digits.
    qlonglong n = last.isValid() ? last.toString().trimmed().toLongLong() : 0;
    return QString::number(n + 1).rightJustified(10, QLatin1Char('0'));
}

void setOwnerFlag(kit::db::Connection& con, kit::db::Dataset* ownerRows, const QString& table, const QString& key, bool on) {
    if (table != QStringLiteral("product") && table != QStringLiteral("material"))
        throw kit::Error(QStringLiteral("不是配方的主表: %1").arg(table));
    // The owner dataset is used only when it is open, has a current row and a phbj field, and
    // stands on this key; otherwise the UPDATE by key runs.
    if (ownerRows && ownerRows->isOpen() && ownerRows->current() >= 0 && ownerRows->findField(QStringLiteral("phbj")) &&
        ownerRows->fieldByName(QStringLiteral("intno")).asString() == key) {
        ownerRows->edit();
        ownerRows->fieldByName(QStringLiteral("phbj")).setValue(on);
        ownerRows->post();
        return;
    }
    con.exec(QStringLiteral("UPDATE %1 SET phbj=:p2 WHERE intno=:p1").arg(table),
             {{QStringLiteral("p1"), key}, {QStringLiteral("p2"), on}});
}

FormulaEditor::FormulaEditor(app::Tfrdm& dm) : dm_(dm), mode_(app::state().formulaMode), ownerKey_(app::state().currentKey) {
    // The result is discarded; this only makes a wrong mode throw before the rights check.
    formulaTable(mode_);   // refuses a wrong mode
    if (!mayEditFormulas()) {
        kit::ui::warning(s("该用户无权使用此功能！"));
        // After the warning, kit::Abort leaves the caller without an editor.
        throw kit::Abort();
    }
}

kit::db::Dataset& FormulaEditor::rows() const { return *dm_.AQdirections; }
kit::db::Dataset& FormulaEditor::materials() const { return *dm_.AQmaterial1; }
kit::db::Dataset& FormulaEditor::owner() const { return mode_ == ProductMode ? *dm_.Aqproduct : *dm_.AQmaterial; }

void FormulaEditor::start() {
    // Clears the marks of every material, not just those shown in the left grid.
    dm_.ADOCon.exec(QStringLiteral("update material set szbj=false"));
    // The first option ("编号") with empty text lists every material.
    search(searchOptions().first(), QString());
    reopen();
}

QString FormulaEditor::caption() const {
    kit::db::Dataset& o = owner();
    QString code, name;
    if (o.isOpen() && o.current() >= 0) {
        // Products keep code and name in sphh and spmc, materials in id and name; with no owner
        // row both stay empty.
        code = o.fieldByName(mode_ == ProductMode ? QStringLiteral("sphh") : QStringLiteral("id")).asString();
        name = o.fieldByName(mode_ == ProductMode ? QStringLiteral("spmc") : QStringLiteral("name")).asString();
    }
    return (mode_ == ProductMode ? s("产品:") : s("半成品:")) + code + name + s("的配方库(左表为材料配件表,右表为配方表)");
}

void FormulaEditor::reopen(const QString& locateKey) {
    kit::db::Dataset& f = rows();
    f.setSql(QStringLiteral("select * from ") + table());
    f.addSql(QStringLiteral("where productid=:p1 "));
    f.addSql(QStringLiteral("order by intno "));
    f.setParam(QStringLiteral("p1"), ownerKey_);
    f.open();
    // With a key (after add), the new row becomes current; without one, the dataset stays wherever
    // open left it.
    if (!locateKey.isEmpty()) f.locate(QStringLiteral("intno"), locateKey);
}

void FormulaEditor::search(const QString& option, const QString& text) {
    materialSearch(materials(), option, text);
}

void FormulaEditor::toggleMark(const QDateTime& now) {
    kit::db::Dataset& m = materials();
    // Does nothing on a closed or empty list. stime records when the mark was set, and
    // importMarked orders by it.
    if (!m.isOpen() || m.current() < 0) return;
    m.edit();
    m[QStringLiteral("szbj")].setValue(!m[QStringLiteral("szbj")].asBoolean());
    m[QStringLiteral("stime")].setValue(now);
    m.post();
}

void FormulaEditor::add() {
    QString key;
    {
        kit::db::Transaction t(dm_.ADOCon);
        // Computing the key and inserting in one transaction keeps max+1 and the insert together.
        key = nextFormulaKey(dm_.ADOCon, table());
        dm_.ADOCon.exec(QStringLiteral("INSERT INTO %1 (intno, productid) VALUES (:p1, :p2)").arg(table()),
                        {{QStringLiteral("p1"), key}, {QStringLiteral("p2"), ownerKey_}});
        t.commit();
    }
    // The transaction scope ends first, so the reopened formula already includes the committed
    // row.
    reopen(key);
}

bool FormulaEditor::enter(const QString& column, const QString& typed, const QString& refusal) {
    kit::db::Dataset& f = rows();
    if (!f.isOpen() || f.isEmpty()) {
        kit::ui::warning(s("配方库中的没有记录,请先按新增！"));
        return false;
    }
    // A code or name that differs from the text as typed (blanks, letter case) is no match.
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT * from material WHERE (%1=:p1) order by rowid").arg(column),
                                  {{QStringLiteral("p1"), typed.trimmed()}});
    // Only the first match by rowid is used. Example: a typed "A01 " finds "A01" after trimming,
    // but "A01" differs from "A01 ", so the entry is refused.
    if (!q.next() || q.value(column).toString() != typed) {
        kit::ui::warning(refusal);
        return false;
    }
    MaterialData m = materialOf(q);
    q.finish();
    // The row fill and the owner's phbj flag are committed together.
    kit::db::Transaction t(dm_.ADOCon);
    fillFormulaRow(f, m);
    setOwnerFlag(dm_.ADOCon, &owner(), ownerTable(mode_), ownerKey_, true);
    t.commit();
    return true;
}

bool FormulaEditor::enterByCode(const QString& typed) { return enter(QStringLiteral("id"), typed, s("查无此材料编号！")); }

bool FormulaEditor::enterByName(const QString& typed) { return enter(QStringLiteral("name"), typed, s("查无此材料名！")); }

void FormulaEditor::removeRow() {
    kit::db::Dataset& f = rows();
    // Nothing happens on a closed or empty formula.
    if (!f.isOpen() || f.isEmpty()) return;
    f.remove();
}

bool FormulaEditor::importMarked() {
    kit::db::Dataset& f = rows();
    if (!f.isOpen()) {
        kit::ui::warning(s("配方单没有打开,不能导入配方单!"));
        return false;
    }
    QList<MaterialData> marked;
    {
        // At most 5000 marks are read; more than 200 refuses the whole import before anything is
        // written, so 150 marks import and 201 import none.
        QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("select * from material where szbj=true order by stime limit 5000"));
        while (q.next()) {
            MaterialData m = materialOf(q);
            marked.append(m);
        }
    }
    if (marked.size() > 200) {
        kit::ui::warning(s("选择导入记录太多,不能导入!"));
        return false;
    }
    {
        kit::db::Transaction t(dm_.ADOCon);
        for (const MaterialData& m : marked) {
            // Each key is taken inside the same transaction after the previous insert, so keys run
            // on: with highest 0000000010 and three marks, the new keys are 11, 12 and 13.
            QString key = nextFormulaKey(dm_.ADOCon, table());
            dm_.ADOCon.exec(QStringLiteral("INSERT INTO %1 (intno, productid, materialid, id, materialname, spec, unit, price, "
                                           "storename, quantityp, quantity) VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, "
                                           ":p10, 1)")
                                .arg(table()),
                            {{QStringLiteral("p1"), key},
                             {QStringLiteral("p2"), ownerKey_},
                             {QStringLiteral("p3"), m.intno},
                             {QStringLiteral("p4"), m.id},
                             {QStringLiteral("p5"), m.name},
                             {QStringLiteral("p6"), m.spec},
                             {QStringLiteral("p7"), m.unit},
                             {QStringLiteral("p8"), m.price},
                             {QStringLiteral("p9"), m.storename},
                             {QStringLiteral("p10"), m.quantityp}});
        }
        // phbj is set only when rows were imported, but the marks of all materials are cleared
        // either way.
        if (!marked.isEmpty()) setOwnerFlag(dm_.ADOCon, &owner(), ownerTable(mode_), ownerKey_, true);
        dm_.ADOCon.exec(QStringLiteral("update material set szbj=false"));
        t.commit();
    }
    // The current key is read before reopen, because reopen moves the cursor.
    QString keep = f.current() >= 0 ? f.fieldByName(QStringLiteral("intno")).asString() : QString();
    reopen();
    // Imported rows carry the highest keys and the formula is ordered by intno, so the last row is
    // one of them; with nothing imported, the cursor returns to the kept row.
    if (!marked.isEmpty()) f.last();
    else if (!keep.isEmpty()) f.locate(QStringLiteral("intno"), keep);
    // Requeried so the cleared marks show in the left grid.
    if (materials().isOpen()) materials().refresh();
    return true;
}

void FormulaEditor::finish() {
    kit::db::Dataset& f = rows();
    // A row still being typed is posted first, so it counts in the delete and the count below.
    if (f.isOpen() && f.isEditing()) f.post();
    {
        kit::db::Transaction t(dm_.ADOCon);
        // Only the rows of the formula being edited: another workstation may be filling a row
        // of another formula at this moment.
        dm_.ADOCon.exec(QStringLiteral("delete from %1 WHERE productid=:p1 and (materialname='' or materialname is null "
                                       "or intno='' or intno is null)")
                            .arg(table()),
                        {{QStringLiteral("p1"), ownerKey_}});
        // Counts this owner's rows after the deletion; zero clears the owner's phbj.
        int left = dm_.ADOCon.scalar(QStringLiteral("select count(*) from %1 where productid=:p1").arg(table()),
                                     {{QStringLiteral("p1"), ownerKey_}})
                       .toInt();
        if (left == 0) setOwnerFlag(dm_.ADOCon, &owner(), ownerTable(mode_), ownerKey_, false);
        t.commit();
    }
    // Reset after the commit; openSemiFormula refuses while formulaMode is 7.
    app::state().formulaMode = 0;
    f.close();
}

} // namespace masterdata::formula
