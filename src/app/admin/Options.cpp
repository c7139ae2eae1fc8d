/*
 * Implements the system-options pages over the options row in Atconfig and two editable reference
 * lists, countries and currencies. Reading a page opens Atconfig, derives the box values from the
 * stored format strings and closes it again. Saving a page converts every box back into its stored
 * text first, throwing kit::ConvertError on a bad number, and then writes through writeOptionsRow;
 * the data page is afterwards applied with applyOptions. ReferenceList picks its table, columns
 * and dataset by kind_, and keeps its add-or-edit mode in state().recordEditMode and the edited
 * key in state().recordKey. Each show, move, save or delete hands back the current row's column
 * texts.
 */
#include "app/admin/Options.h"

#include "app/DataModule.h"
#include "app/Gates.h"
#include "app/Startup.h"
#include "app/State.h"
#include "app/admin/ListRows.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"

namespace app {

namespace {

// Refusal shared by every options and reference-list write.
const QString kRefusal = QStringLiteral("该用户无权对系统进行设置！");

// Reverses numberFormat by subtracting its prefix, "0." (2) or "0,." (3). Example: "0,.00" gives
// 5-3=2 and "0." gives 0. qMax turns shorter or empty strings into 0.
int decimalsOf(const QString& format, bool thousands) {
    return qMax(0, int(format.size()) - (thousands ? 3 : 2));
}

// Writes the options row (made when missing) in one transaction; `set` fills its fields.
template <class F>
void writeOptionsRow(Tfrdm& dm, F set) {
    // The first Atconfig row is edited, or one is appended when the table is empty.
    kit::db::Dataset* c = dm.Atconfig;
    {
        kit::db::Transaction tx(dm.ADOCon);
        // Opening inside the transaction puts the append or edit and the post under it.
        c->open();
        if (c->isEmpty())
            c->append();
        else
            c->edit();
        set(*c);
        c->post();
        tx.commit();
    }
    // Closed after the commit, leaving Atconfig closed as the read functions do.
    c->close();
}

} // namespace

QString Options::numberFormat(const QString& decimals, const QString& blankDefault, bool thousands) {
    // A blank box takes blankDefault, while a non-integer or negative value throws with the
    // untrimmed text. Example: "3" with thousands gives "0,.000". Counts above 6 are capped, so
    // "9" gives six zeros.
    QString text = decimals.trimmed().isEmpty() ? blankDefault : decimals.trimmed();
    bool ok = false;
    int n = text.toInt(&ok);
    if (!ok || n < 0) throw kit::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(decimals));
    QString zeros(qMin(n, 6), QLatin1Char('0'));
    return (thousands ? QStringLiteral("0,.") : QStringLiteral("0.")) + zeros;
}

QString Options::dateFormat(const QString& yearBox) {
    QString y = yearBox.trimmed();
    QString lower = y.toLower();
    // The match ignores case but keeps the text as typed: "YYYY" gives "YYYY-mm-dd". Any other
    // text falls back to "yyyy-mm-dd".
    if (lower == QLatin1String("yyyy") || lower == QLatin1String("yy")) return y + QStringLiteral("-mm-dd");
    return QStringLiteral("yyyy-mm-dd");
}

QString Options::dateEditMask(const QString& maskYearBox) {
    QString y = maskYearBox.trimmed();
    // "0000" gives "0000/00/00;1;" and "00" gives "00/00/00;1;". Any other text gives an empty
    // mask.
    if (y == QLatin1String("0000") || y == QLatin1String("00")) return y + QStringLiteral("/00/00;1;");
    return QString();
}

DataPage Options::readDataPage() {
    DataPage p;
    kit::db::Dataset* c = dm_.Atconfig;
    c->open();
    if (!c->isEmpty()) {
        auto text = [&](const char* f) { return c->fieldByName(QString::fromLatin1(f)).asString(); };
        QString amount = text("amountformat");
        // The thousands box is ticked when the stored format holds a comma.
        p.amountThousands = amount.contains(QLatin1Char(','));
        p.amountDecimals = QString::number(decimalsOf(amount, p.amountThousands));
        QString price = text("priceformat");
        p.priceThousands = price.contains(QLatin1Char(','));
        p.priceDecimals = QString::number(decimalsOf(price, p.priceThousands));
        p.qtyDecimals = QString::number(decimalsOf(text("qtyformat"), false));
        p.weightDecimals = QString::number(decimalsOf(text("weightformat"), false));
        p.qtypDecimals = QString::number(decimalsOf(text("qtypformat"), false));
        // Any separator other than "-" leaves the year box empty. Otherwise a 10-character date
        // format such as "yyyy-mm-dd" shows "yyyy", and any other length shows "yy".
        if (text("dateseparator") != QLatin1String("-"))
            p.yearBox.clear();
        else
            p.yearBox = text("dateformat").size() == 10 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        // The mask box shows the year width that was stored.
        p.maskYearBox = text("dateeditmask").startsWith(QLatin1String("0000")) ? QStringLiteral("0000") : QStringLiteral("00");
    }
    c->close();
    return p;
}

bool Options::saveDataPage(const DataPage& page) {
    if (!requireAdmin(kRefusal)) return false;
    // Everything is converted before the row is touched.
    const QString amount = numberFormat(page.amountDecimals, QStringLiteral("2"), page.amountThousands);
    const QString price = numberFormat(page.priceDecimals, QStringLiteral("2"), page.priceThousands);
    const QString qty = numberFormat(page.qtyDecimals, QStringLiteral("0"), false);
    const QString weight = numberFormat(page.weightDecimals, QStringLiteral("2"), false);
    const QString qtyp = numberFormat(page.qtypDecimals, QStringLiteral("2"), false);
    const QString date = dateFormat(page.yearBox);
    const QString mask = dateEditMask(page.maskYearBox);

    writeOptionsRow(dm_, [&](kit::db::Dataset& c) {
        auto set = [&](const char* f, const QString& v) { c.fieldByName(QString::fromLatin1(f)).setValue(v); };
        set("amountformat", amount);
        set("priceformat", price);
        set("qtyformat", qty);
        set("weightformat", weight);
        set("qtypformat", qtyp);
        set("dateseparator", QStringLiteral("-"));
        set("dateformat", date);
        set("dateeditmask", mask);
    });
    // Run after the write, so the new formats take effect straight away.
    applyOptions(nullptr, dm_);
    return true;
}

OtherPage Options::readOtherPage() {
    OtherPage p;
    kit::db::Dataset* c = dm_.Atconfig;
    c->open();
    if (!c->isEmpty()) {
        p.imeName = c->fieldByName(QStringLiteral("imename")).asString().trimmed();
        p.zwbj = c->fieldByName(QStringLiteral("zwbj")).asBoolean();
        p.probj = c->fieldByName(QStringLiteral("probj")).asBoolean();
    }
    c->close();
    return p;
}

bool Options::saveOtherPage(const OtherPage& page) {
    if (!requireAdmin(kRefusal)) return false;
    // Unlike the data page, this save is not followed by applyOptions.
    writeOptionsRow(dm_, [&](kit::db::Dataset& c) {
        c.fieldByName(QStringLiteral("imename")).setValue(page.imeName.trimmed());
        c.fieldByName(QStringLiteral("zwbj")).setValue(page.zwbj);
        c.fieldByName(QStringLiteral("probj")).setValue(page.probj);
    });
    return true;
}

// ---------------------------------------------------------------------------------------------

QStringList ReferenceList::columns() const {
    // The column order matters: save binds texts[i] to columns()[i], and currentTexts answers in
    // the same order.
    if (kind_ == Countries)
        return {QStringLiteral("bh"), QStringLiteral("name"), QStringLiteral("cybj"), QStringLiteral("hgbh"),
                QStringLiteral("nameen"), QStringLiteral("zzbj")};
    return {QStringLiteral("allname"), QStringLiteral("name"), QStringLiteral("hbfh"), QStringLiteral("hbhl"),
            QStringLiteral("xgdate"), QStringLiteral("opname")};
}

QString ReferenceList::table() const { return kind_ == Countries ? QStringLiteral("country") : QStringLiteral("hbzl"); }

kit::db::Dataset* ReferenceList::ds() const { return kind_ == Countries ? dm_.AQcountry : dm_.AQhbzl; }

QString ReferenceList::nextKey() {
    // Takes the highest intno. An empty table gives an invalid value, so the first key becomes 1.
    QVariant last = dm_.ADOCon.scalar(QStringLiteral("SELECT intno from %1 order by intno desc limit 1").arg(table()));
    qint64 n = last.isValid() ? last.toString().trimmed().toLongLong() + 1 : 1;
    // Zero-pads to ten digits. Example: last "0000000041" gives 42 and then "0000000042".
    // right(10) keeps only the last ten characters.
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).right(10);
}

QStringList ReferenceList::currentTexts() {
    kit::db::Dataset* q = ds();
    QStringList out;
    // Answers an empty list when editCurrentRow answers false.
    if (!admin::editCurrentRow(q)) return out;
    for (const QString& c : columns()) {
        kit::db::Field& f = q->fieldByName(c);
        // The rate shows two decimals, and a null date shows as empty text; all other columns come
        // as text.
        if (c == QLatin1String("hbhl"))
            out << QString::number(f.asFloat(), 'f', 2);
        else if (c == QLatin1String("xgdate"))
            out << (f.isNull() ? QString() : f.asDate().toString(QStringLiteral("yyyy-MM-dd")));
        else
            out << f.asString();
    }
    return out;
}

void ReferenceList::openList(const QString& sql) {
    kit::db::Dataset* q = ds();
    q->close();
    q->setSql(sql);
    q->open();
    // The rate's display format is set again after every open, because each reopen uses a fresh
    // statement.
    if (kind_ == Currencies)
        if (kit::db::Field* f = q->findField(QStringLiteral("hbhl"))) f->setDisplayFormat(QStringLiteral("0.00#"));
}

QStringList ReferenceList::show() {
    openList(QStringLiteral("SELECT * from ") + table());
    // Showing the list returns to edit mode "F".
    state().recordEditMode = QStringLiteral("F");
    return currentTexts();
}

QStringList ReferenceList::move(int step) {
    kit::db::Dataset* q = ds();
    // Steps back for a negative step and forward otherwise, so 0 also moves to the next row.
    if (!q->isOpen()) q->open();
    if (step < 0)
        q->prior();
    else
        q->next();
    return currentTexts();
}

bool ReferenceList::save(const QStringList& texts) {
    if (!requireAdmin(kRefusal)) return false;
    const QStringList cols = columns();
    kit::db::Params p;
    for (int i = 0; i < cols.size(); ++i) {
        // value(i) yields an empty text for a missing entry.
        QString t = texts.value(i);
        QVariant v = t;
        if (cols[i] == QLatin1String("hbhl")) {
            auto n = kit::db::Formats::parseNumber(t);
            // A rate that does not parse throws before any statement is built or run.
            if (!n) throw kit::ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
            v = *n;
        } else if (cols[i] == QLatin1String("xgdate")) {
            if (t.trimmed().isEmpty()) {
                // A blank date is stored as null.
                v = QVariant();
            } else {
                // The date box is masked for a four-digit year, month and day.
                QDate d = QDate::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd"));
                if (!d.isValid()) throw kit::ConvertError(QStringLiteral("'%1' is not a valid date").arg(t));
                v = d;
            }
        }
        p.insert(QStringLiteral("v%1").arg(i), v);
    }
    QStringList holders;
    QStringList sets;
    // holders feeds the INSERT and sets feeds the UPDATE. Both use the same v0..vN names as p.
    for (int i = 0; i < cols.size(); ++i) {
        holders << QStringLiteral(":v%1").arg(i);
        sets << QStringLiteral("%1=:v%2").arg(cols[i]).arg(i);
    }
    kit::db::Dataset* q = ds();
    MainState& s = state();
    // In mode "T" a new key is taken inside the transaction, and recordKey then holds that key for
    // later updates.
    if (s.recordEditMode == QLatin1String("T")) {
        kit::db::Transaction tx(dm_.ADOCon);
        QString key = nextKey();
        p.insert(QStringLiteral("k"), key);
        dm_.ADOCon.exec(QStringLiteral("INSERT INTO %1 (intno, %2) VALUES (:k, %3)").arg(table(), cols.join(QLatin1Char(',')),
                                                                                          holders.join(QLatin1Char(','))),
                        p);
        tx.commit();
        s.recordKey = key;
    } else {
        if (!q->isOpen()) q->open();
        // In edit mode an empty list is refused with a request to add first.
        if (q->isEmpty()) {
            kit::ui::info(QStringLiteral("请先按添加!"));
            return false;
        }
        // The UPDATE targets state().recordKey, not the dataset's current row.
        p.insert(QStringLiteral("k"), s.recordKey);
        kit::db::Transaction tx(dm_.ADOCon);
        dm_.ADOCon.exec(QStringLiteral("UPDATE %1 SET %2 where intno=:k").arg(table(), sets.join(QLatin1Char(','))), p);
        tx.commit();
    }
    // Reopens the list and moves to its last row, then leaves add mode.
    openList(QStringLiteral("SELECT * from ") + table() + QLatin1Char(' '));
    q->last();
    s.recordEditMode = QStringLiteral("F");
    return true;
}

QStringList ReferenceList::removeCurrent() {
    // A refused delete still answers the current texts, so the boxes keep what they show. A closed
    // or empty list answers an empty list.
    if (!requireAdmin(kRefusal)) return currentTexts();
    kit::db::Dataset* q = ds();
    if (!q->isOpen() || q->isEmpty()) return {};
    q->remove();
    return currentTexts();
}

} // namespace app
