#pragma once
// The options of the plant (the one row of config) and the two reference lists kept with
// them (countries and currencies). Only the administrator changes them; the number formats
// and the date format are applied to the running program as soon as they are stored.
#include <QString>
#include <QStringList>

namespace kit::db {
class Dataset;
}

namespace app {

class Tfrdm;

// The boxes of the page "数据设置" as typed.
struct DataPage {
    QString amountDecimals = QStringLiteral("2");
    bool amountThousands = false;
    QString priceDecimals = QStringLiteral("2");
    bool priceThousands = false;
    QString qtyDecimals = QStringLiteral("0");
    QString weightDecimals = QStringLiteral("2");
    QString qtypDecimals = QStringLiteral("0");
    QString yearBox = QStringLiteral("yy");         // "yyyy" or "yy"
    QString maskYearBox = QStringLiteral("0000");   // "0000" or "00"
};

// The page "其它设置".
struct OtherPage {
    QString imeName;
    bool zwbj = false;
    bool probj = false;
};

class Options {
public:
    explicit Options(Tfrdm& dm) : dm_(dm) {}

    // A number format from a decimals box: "0." or "0,." followed by the zeros (six at most).
    // A blank box takes blankDefault; a text that is no whole number throws kit::ConvertError.
    static QString numberFormat(const QString& decimals, const QString& blankDefault, bool thousands);
    // "yyyy-mm-dd" unless the trimmed box reads "yyyy" or "yy" in any case.
    static QString dateFormat(const QString& yearBox);
    // "0000/00/00;1;" or "00/00/00;1;", else empty.
    static QString dateEditMask(const QString& maskYearBox);

    // The page as the stored row shows it.
    DataPage readDataPage();
    // Builds and stores the formats, then applies them to the running program. Refusal:
    // "该用户无权对系统进行设置！". A decimals box that is no whole number throws before anything
    // is written.
    bool saveDataPage(const DataPage& page);

    OtherPage readOtherPage();
    bool saveOtherPage(const OtherPage& page);

private:
    Tfrdm& dm_;
};

// The countries (country through AQcountry) and currencies (hbzl through AQhbzl) of the
// options window. The editor's add or modify state is kept in recordEditMode / recordKey.
class ReferenceList {
public:
    enum Kind { Countries, Currencies };
    ReferenceList(Tfrdm& dm, Kind kind) : dm_(dm), kind_(kind) {}

    // The columns edited, in box order.
    QStringList columns() const;
    QString table() const;

    // The last key in key order read as a number, plus one, padded to 10 digits.
    QString nextKey();
    // Opens the list ("SELECT * from <table>") and loads its current row: recordEditMode "F",
    // recordKey its key. Answers the texts of the current row (empty when the list is empty).
    QStringList show();
    // Moves by one row (-1 back, +1 on) and loads it.
    QStringList move(int step);
    // The texts of the current row; for currencies the rate fixed with two decimals and the
    // date as the masked box shows it (yyyy-MM-dd; a null text when the row has no date).
    QStringList currentTexts();
    // Stores the texts (in column order) as a new row ("T") or into the row recordKey ("F"),
    // then opens the list again on its last row with recordEditMode "F". A modification on an
    // empty list shows "请先按添加!". A rate or date that does not convert throws
    // kit::ConvertError before anything is written.
    bool save(const QStringList& texts);
    // Deletes the current row without a question; answers the texts of the new current row.
    QStringList removeCurrent();

private:
    kit::db::Dataset* ds() const;
    // Opens the list over the whole table with its display formats (the rate "0.00#"), the
    // same after a save as when it was first shown.
    void openList(const QString& sql);
    Tfrdm& dm_;
    Kind kind_;
};

} // namespace app
