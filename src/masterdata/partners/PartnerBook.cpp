/*
 * Carries out the partner lists' commands without widgets, for any PartnerTable description. It
 * computes the next key and the edit-box texts for a new or current record. save checks rights,
 * code and name, parses every box, then appends or updates the row inside one transaction and
 * copies a photo afterwards. save relies on the shared app state: recordEditMode chooses add or
 * modify, and recordKey names the row being modified. On return recordEditMode is "F" and
 * recordKey holds the saved row's key. The file also has free helpers for date box texts, the mail
 * link, photo files and writing an account into a document line.
 */
#include "masterdata/partners/PartnerBook.h"

#include "app/DataModule.h"
#include "app/Desktop.h"
#include "app/Dialogs.h"
#include "app/Gates.h"
#include "app/Rights.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/db/Figures.h"
#include "kit/db/Formats.h"
#include "kit/db/Transaction.h"
#include "kit/sys/Errors.h"
#include "kit/sys/Paths.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/Keys.h"
#include "masterdata/frame/PictureFiles.h"
#include "masterdata/frame/Rights.h"

#include <QSqlQuery>
#include <QUrl>

namespace masterdata::partners {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
const QString kAsk = QStringLiteral("提示！");
const QString kCarried = QStringLiteral("上期结转");

// Parses a number box's text. A text that fails to parse throws ConvertError, and a parsed value
// also goes through checkTypedFigure before it is returned.
double number(const QString& text) {
    std::optional<double> v = kit::db::Formats::parseNumber(text);
    if (!v) throw kit::ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    kit::db::checkTypedFigure(*v, text);
    return *v;
}

// A date box's value: no value for a blank box, else the date (a text that is no date throws).
QVariant dateValue(const QString& text) {
    // A blank box yields a null date variant, so the column is written as null rather than
    // refused.
    if (isBlankDate(text)) return QVariant(QMetaType(QMetaType::QDate));
    // Spaces are removed before parsing, so a box with blank-padded parts still reads as a date.
    std::optional<QDate> d = kit::db::Formats::parseDate(QString(text).remove(QLatin1Char(' ')));
    if (!d) throw kit::ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return *d;
}

} // namespace

QString dateBoxText(const QDate& date) {
    if (!date.isValid()) return QString();
    const QString sep(kit::db::Formats::dateSeparator());
    return date.toString(QStringLiteral("yyyy") + sep + QStringLiteral("MM") + sep + QStringLiteral("dd"));
}

bool isBlankDate(const QString& text) {
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != kit::db::Formats::dateSeparator()) return false;
    return true;
}

bool mailTo(const QString& address) {
    const QString a = address.trimmed();
    bool plain = app::isValidEmail(a);
    // Characters below 0x20 and DEL are refused even when isValidEmail accepts the address, so
    // they never reach the mailto URL.
    for (QChar c : a)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) plain = false;
    if (!plain) {
        kit::ui::warning(S("Email格式无效!"));
        return false;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a);
    return app::desktop::openUrl(url);
}

QString photoFolder() { return kit::programPath(QStringLiteral("picture/photo")); }

std::optional<QString> photoTypeRefusal(const QString& fileName) {
    // Only the last three characters of the trimmed name count, in any case. "a.jpg " and "A.JPG"
    // pass, but "a.jpeg" ends in "PEG" and is refused.
    if (fileName.trimmed().right(3).toUpper() == QStringLiteral("JPG")) return std::nullopt;
    return fileName + S("文件不是JPG格式图片,请转为JPG格式");
}

QString photoCopyFailedText() {
    return S("保存相片失败，请检查选择相片、编号及系统设置中的图片") + QLatin1Char('\n') + S("保存位置是否正确.");
}

bool writeAccountToLine(kit::db::Dataset& line, kit::db::Dataset& account) {
    if (!line.isOpen() || line.isEmpty() || !account.isOpen() || account.isEmpty()) return false;
    // The carried-forward line holds the balance before the document: a pick never replaces it.
    if (line.fieldByName(QStringLiteral("spmc")).asString().trimmed() == kCarried) return false;
    line.edit();
    line.fieldByName(QStringLiteral("sphh")).setValue(account.fieldByName(QStringLiteral("id")).asString());
    line.fieldByName(QStringLiteral("spmc")).setValue(account.fieldByName(QStringLiteral("name")).asString());
    line.fieldByName(QStringLiteral("spec")).setValue(account.fieldByName(QStringLiteral("hbzl")).asString());
    line.post();
    return true;
}

PartnerBook::PartnerBook(app::Tfrdm& dm, const PartnerTable& table) : dm_(dm), t_(table) {}

kit::db::Dataset& PartnerBook::list() const {
    kit::db::Dataset* ds = dm_.dataset(t_.list.dataset);
    // An unknown dataset name throws rather than returning a null reference.
    if (!ds) throw kit::DatabaseError(QStringLiteral("%1: 没有这个数据集").arg(t_.list.dataset));
    return *ds;
}

bool PartnerBook::hasRight(int permit) const {
    if (permit <= 0) return true;
    // Rights are numbered from 1, so permit 3 reads the third entry of the operator's permits, and
    // 0 or less needs no right.
    return operatorPermits(dm_.ADOCon)[permit - 1];
}

bool PartnerBook::mayView() const { return hasRight(t_.viewRight); }
bool PartnerBook::mayChange() const { return hasRight(t_.changeRight); }
bool PartnerBook::mayPrint() const { return hasRight(t_.printRight); }

bool PartnerBook::accountingOn() const {
    // Both switches start true and only zwbj is returned; probj is read and ignored.
    bool zwbj = true, probj = true;
    app::readModuleSwitches(dm_, zwbj, probj);
    return zwbj;
}

// A table that does not tie the balance to rights always shows it. Otherwise both the print right
// and the accounting switch are needed.
bool PartnerBook::showsBalance() const { return !t_.balanceNeedsRights || (mayPrint() && accountingOn()); }

QString PartnerBook::nextKey() const { return masterdata::nextKey(dm_.ADOCon, t_.list.table, t_.list.keyWidth); }

PartnerForm PartnerBook::addDefaults(const QDate& today) const {
    PartnerForm f;
    for (const Box& b : t_.boxes) {
        if (b.kind == BoxKind::Date) f.insert(b.column, b.initial == QStringLiteral("today") ? dateBoxText(today) : QString());
        else f.insert(b.column, b.initial);
    }
    // The key is inserted after the boxes, so it overrides any initial text a box on column id
    // might carry.
    f.insert(QStringLiteral("id"), nextKey());
    return f;
}

void PartnerBook::resetForNew(PartnerForm& form, bool keep, const QDate& today) const {
    if (!keep) {
        form = addDefaults(today);
        return;
    }
    // With keep, only the code and the balance boxes change, and every other text the user typed
    // stays.
    form.insert(QStringLiteral("id"), nextKey());
    for (const Box& b : t_.boxes)
        if (b.kind == BoxKind::Balance) form.insert(b.column, b.initial);
}

PartnerForm PartnerBook::fromCurrent() const {
    PartnerForm f;
    kit::db::Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty()) return f;
    for (const Box& b : t_.boxes) {
        const kit::db::Field& field = ds.fieldByName(b.column);
        switch (b.kind) {
        case BoxKind::Balance:
        // Balances and decimals show two places, so 12.5 becomes "12.50"; a null date shows an
        // empty box.
        case BoxKind::Decimal: f.insert(b.column, QString::number(field.asFloat(), 'f', 2)); break;
        case BoxKind::Whole: f.insert(b.column, kit::db::Formats::plainNumber(field.asFloat())); break;
        case BoxKind::Date: f.insert(b.column, field.isNull() ? QString() : dateBoxText(field.asDate())); break;
        default: f.insert(b.column, field.asString()); break;
        }
    }
    return f;
}

SaveResult PartnerBook::save(const PartnerForm& form, const QString& photoSource) {
    SaveResult r;
    app::MainState& st = app::state();
    kit::db::Connection& con = dm_.ADOCon;
    kit::db::Dataset& ds = list();
    const QString& table = t_.list.table;
    // Any mode other than "F" is an add; "F" means the row named by recordKey is modified.
    const bool add = st.recordEditMode != QStringLiteral("F");
    const QString code = form.value(QStringLiteral("id"));
    const QString name = form.value(QStringLiteral("name"));

    if (!mayChange()) {
        kit::ui::warning(S("该用户无权使用此功能！"));
        return r;
    }
    if (t_.codeRequired && code.trimmed().isEmpty()) {
        kit::ui::warning(S("编号不能为空!"));
        r.focus = QStringLiteral("id");
        return r;
    }
    // Codes and names compare exactly: texts that differ in letter case are different.
    const QString except = add ? QString() : st.recordKey;
    if (t_.codeUnique && valueTaken(con, table, QStringLiteral("id"), code, except)) {
        kit::ui::warning(S("该编号已存在,不能再录入！ "));
        r.focus = QStringLiteral("id");
        return r;
    }
    if (valueTaken(con, table, QStringLiteral("name"), name, except)) {
        // A taken name either refuses outright or asks nameQuestion, by the rule for add or
        // modify; declining also refuses and focuses the name box.
        const NameRule rule = add ? t_.nameOnAdd : t_.nameOnModify;
        if (rule == NameRule::Refuse) {
            kit::ui::warning(S("该名称已存在,不能再录入！ "));
            r.focus = QStringLiteral("name");
            return r;
        }
        if (!kit::ui::confirm(t_.nameQuestion, kAsk)) {
            r.focus = QStringLiteral("name");
            return r;
        }
    }

    // Every number and date is read before anything is written.
    QVector<std::pair<QString, QVariant>> values;
    for (const Box& b : t_.boxes) {
        const QString text = form.value(b.column);
        switch (b.kind) {
        // Balance boxes are never written from the form, so a save cannot change a stored balance.
        case BoxKind::Balance: break;
        case BoxKind::Decimal:
        case BoxKind::Whole: values.append({b.column, number(text)}); break;
        case BoxKind::Date: values.append({b.column, dateValue(text)}); break;
        default: values.append({b.column, text}); break;
        }
    }
    auto write = [&] {
        for (const auto& [column, value] : values) ds.fieldByName(column).setValue(value);
    };

    {
        kit::db::Transaction tx(con);
        if (add) {
            // The add's key is taken inside the transaction. The list is reopened on the whole
            // table before appending, and the key becomes both intno and recordKey.
            const QString key = nextKey();
            ds.close();
            ds.setSql(QStringLiteral("SELECT * from ") + table + QLatin1Char(' '));
            ds.open();
            ds.append();
            ds.fieldByName(QStringLiteral("intno")).setValue(key);
            st.recordKey = key;
            write();
            if (t_.zeroBalanceOnAdd) ds.fieldByName(QStringLiteral("balance")).setValue(0.0);
            ds.post();
        } else {
            if (!ds.isOpen()) ds.open();
            // The row is looked up only when the cursor is not already on recordKey. A row that
            // cannot be found throws, and nothing is written.
            if (ds.isEmpty() || ds.fieldByName(QStringLiteral("intno")).asString() != st.recordKey) {
                if (!ds.locate(QStringLiteral("intno"), st.recordKey))
                    throw kit::DatabaseError(QStringLiteral("%1: 找不到记录 %2").arg(t_.list.dataset, st.recordKey));
            }
            ds.edit();
            write();
            ds.post();
        }
        tx.commit();
    }
    // Refreshing and relocating after the commit leaves the list's cursor on the saved row.
    ds.refresh();
    ds.locate(QStringLiteral("intno"), st.recordKey);

    // The photo is copied after the commit, so a failed copy only warns and flags photoFailed; the
    // saved row stays.
    if (t_.photo && !photoSource.isEmpty() && !pictures::copyPictureFile(photoSource, photoFolder(), code)) {
        kit::ui::warning(photoCopyFailedText());
        r.photoFailed = true;
    }
    // After any successful save the window is in modify mode, so a second save updates the same
    // row.
    st.recordEditMode = QStringLiteral("F");
    kit::ui::info(S("数据保存完毕！ "));
    r.saved = true;
    return r;
}

bool PartnerBook::removeCurrent() {
    kit::db::Dataset& ds = list();
    if (!mayChange()) {
        kit::ui::warning(S("该用户无权使用此功能！"));
        return false;
    }
    if (!app::confirmOperatorPassword(dm_.ADOCon)) return false;
    const bool empty = !ds.isOpen() || ds.isEmpty();
    // The balance question is asked only for a non-empty list, a table that has such a question,
    // and a balance other than 0. Declining keeps the row.
    if (!empty && !t_.balanceQuestion.isEmpty() && ds.fieldByName(QStringLiteral("balance")).asFloat() != 0 &&
        !kit::ui::confirm(t_.balanceQuestion, kAsk))
        return false;
    if (empty) return false;
    ds.remove();
    return true;
}

bool PartnerBook::writeLinePick(int code) const {
    if (!t_.lineCodes.contains(code)) return false;
    return writeAccountToLine(*dm_.AQoutdetail, list());
}

QStringList PartnerBook::currencies() const {
    QStringList out;
    // Names are trimmed and kept in the order the query returns them.
    QSqlQuery q = dm_.ADOCon.exec(QStringLiteral("SELECT name from hbzl"));
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}

QStringList PartnerBook::countries() const {
    QStringList out;
    QSqlQuery q = dm_.ADOCon.exec(S("select distinct * from country where cybj='常用' "));
    while (q.next()) out << q.value(QStringLiteral("name")).toString().trimmed();
    return out;
}

std::optional<double> PartnerBook::rateOf(const QString& currency) const {
    QVariant v = dm_.ADOCon.scalar(QStringLiteral("SELECT hbhl from hbzl\nWHERE (name=:p1)"),
                                   {{QStringLiteral("p1"), currency.trimmed()}});
    // No row for the name leaves the value invalid, which gives nullopt rather than a rate of 0.
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

} // namespace masterdata::partners
