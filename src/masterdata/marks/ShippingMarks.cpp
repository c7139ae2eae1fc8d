/*
 * Reads and writes shipping marks in the table mark through the data module's AQmark dataset, and
 * tracks the loaded mark in app::state(). recordKey holds the loaded row's intno. recordEditMode
 * "T" makes the next save insert a row, and "F" makes it overwrite the current row. open and
 * loadCurrent set "F", startNew sets "T", and save returns to "F" after writing. find reads one
 * mark by code straight through a connection, without moving the dataset.
 */
#include "masterdata/frame/Columns.h"
#include "masterdata/marks/ShippingMarks.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/Records.h"

#include <QSqlQuery>

namespace masterdata {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The joined lists end with an empty string, so each template ends with a newline. The blanks
// leave room to type the figure, as in "QTY :" + 14 spaces + "PCS".
ShippingMark ShippingMark::initial() {
    const QString blanks14(14, QLatin1Char(' '));
    const QString blanks4(4, QLatin1Char(' '));
    ShippingMark m;
    m.front = S("填写具体内容。");
    m.side = QStringList{QStringLiteral("ITEM NO.:"), QStringLiteral("QTY :") + blanks14 + QStringLiteral("PCS"),
                         QStringLiteral("G.W.:") + blanks14 + QStringLiteral("KGS"),
                         QStringLiteral("N.W.:") + blanks14 + QStringLiteral("KGS"),
                         QStringLiteral("MEAS.:") + blanks4 + S("×　　×") + blanks4 + QStringLiteral("CM"),
                         QStringLiteral("MADE  IN  CHINA"), QString()}
                 .join(QLatin1Char('\n'));
    m.inner = QStringList{QStringLiteral("ITEM NO.:"), QStringLiteral("QTY :") + blanks14 + QStringLiteral("PCS"), QString()}
                  .join(QLatin1Char('\n'));
    return m;
}

bool isMarkCaller(int code) { return code == 11 || code == 25; }

ShippingMarks::ShippingMarks(app::Tfrdm& dm) : dm_(dm) {}

kit::db::Dataset& ShippingMarks::list() const { return *dm_.AQmark; }

// An empty table switches to add mode and returns nullopt, so the caller's boxes keep their
// contents.
std::optional<ShippingMark> ShippingMarks::open() {
    applyStatement(list(), {{QStringLiteral("SELECT * from mark ")}, {}});
    if (list().isEmpty()) {
        startNew();
        return std::nullopt;
    }
    list().first();
    return loadCurrent();
}

// Loading sets recordKey to the row's intno and switches to edit mode. Both picture paths are
// trimmed.
std::optional<ShippingMark> ShippingMarks::loadCurrent() {
    kit::db::Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty()) return std::nullopt;
    app::state().recordKey = textOf(ds, "intno");
    app::state().recordEditMode = QStringLiteral("F");
    ShippingMark m;
    m.code = textOf(ds, "mark");
    m.front = textOf(ds, "rmark");
    m.side = textOf(ds, "lmark");
    m.inner = textOf(ds, "nmark");
    m.frontPicture = textOf(ds, "rpicpath").trimmed();
    m.innerPicture = textOf(ds, "npicpath").trimmed();
    return m;
}

void ShippingMarks::startNew() { app::state().recordEditMode = QStringLiteral("T"); }

// Returns true at once when the current row already holds recordKey. Otherwise it returns locate's
// result for that key.
bool ShippingMarks::standOnLoaded() const {
    kit::db::Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty()) return false;
    const QString key = app::state().recordKey;
    if (ds.fieldByName(QStringLiteral("intno")).asString() == key) return true;
    return ds.locate(QStringLiteral("intno"), key);
}

void ShippingMarks::save(const ShippingMark& m) {
    kit::db::Dataset& ds = list();
    const bool add = app::state().recordEditMode == QStringLiteral("T");
    if (!ds.isOpen()) ds.open();
    if (!add && ds.isEmpty()) return;
    writeRecord(dm_.ADOCon, ds, QStringLiteral("mark"), add, [&] {
        setColumns(ds, {{"mark", m.code.trimmed()}, {"rmark", m.front}, {"lmark", m.side}, {"nmark", m.inner},
                        {"rpicpath", m.frontPicture.trimmed()}, {"npicpath", m.innerPicture.trimmed()}});
    });
    app::state().recordEditMode = QStringLiteral("F");
}

// Returns nullopt, with no change, when the list is closed or empty.
std::optional<ShippingMark> ShippingMarks::removeLoaded() {
    kit::db::Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty()) return std::nullopt;
    // The mark shown in the boxes goes (the grid's row when the loaded one is not there).
    standOnLoaded();
    ds.remove();
    std::optional<ShippingMark> next = loadCurrent();
    // With no mark left, the next 保存 adds one.
    if (!next) startNew();
    return next;
}

// Returns the grid row's mark column untrimmed, not the code typed in the box.
QString ShippingMarks::currentCode() const {
    kit::db::Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty()) return QString();
    return ds.fieldByName(QStringLiteral("mark")).asString();
}

// The code is trimmed before matching. When several rows share a code, the lowest rowid wins.
std::optional<ShippingMark> ShippingMarks::find(kit::db::Connection& con, const QString& code) {
    QSqlQuery q = con.exec(QStringLiteral("SELECT mark, rmark, lmark, nmark, rpicpath, npicpath FROM mark WHERE mark=:p1 "
                                          "ORDER BY rowid LIMIT 1"),
                           {{QStringLiteral("p1"), code.trimmed()}});
    if (!q.next()) return std::nullopt;
    ShippingMark m;
    m.code = q.value(0).toString();
    m.front = q.value(1).toString();
    m.side = q.value(2).toString();
    m.inner = q.value(3).toString();
    m.frontPicture = q.value(4).toString().trimmed();
    m.innerPicture = q.value(5).toString().trimmed();
    return m;
}

// Checks only the last three characters after trimming, ignoring case. "photo.Jpg" gives "JPG" and
// passes; "photo.jpeg" gives "PEG" and is refused.
bool ShippingMarks::acceptsPicture(const QString& file) {
    const QString last = file.trimmed().right(3).toUpper();
    return last == QStringLiteral("BMP") || last == QStringLiteral("JPG");
}

QString ShippingMarks::pictureRefusal() { return S("必须选择BMP或JPG图片!"); }

} // namespace masterdata
