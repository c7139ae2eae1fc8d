#pragma once
// What the partner lists and their edit windows do without widgets: keys, the texts of the
// edit boxes for a new or the current record, the save with its code and name rules, the delete
// with its password and balance questions, the account line pick, the currency rate and the
// mail link. Every command checks the operator's rights itself.
#include "masterdata/partners/PartnerTables.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace kit::db {
class Dataset;
}
namespace app {
class Tfrdm;
}

namespace masterdata::partners {

// The edit boxes as texts, by column.
using PartnerForm = QHash<QString, QString>;

struct SaveResult {
    bool saved = false;
    QString focus;            // the column of the box at fault when refused
    bool photoFailed = false;
};

// A date as a date box shows it: four-digit year, two-digit month and day, the date separator.
QString dateBoxText(const QDate& date);
// Whether a date box text holds no date at all (empty, or only blanks and separators).
bool isBlankDate(const QString& text);

// Opens "Mailto:" with address through the desktop, only when isValidEmail accepts it and it
// holds no control character; otherwise "Email格式无效!". Never through a shell.
bool mailTo(const QString& address);

// The picture folder of employee photos (picture/photo beside the program).
QString photoFolder();
// The refusal for a chosen photo file that is not a JPG file (its last three characters), or nullopt.
std::optional<QString> photoTypeRefusal(const QString& fileName);
QString photoCopyFailedText();

// The current account (bank) into the current line of a receipt, payment or transfer
// (AQoutdetail): sphh := id, spmc := name, spec := currency hbzl; the line is posted. False
// (nothing written) when there is no current line, or it is the carried-forward line.
bool writeAccountToLine(kit::db::Dataset& line, kit::db::Dataset& account);

class PartnerBook {
public:
    PartnerBook(app::Tfrdm& dm, const PartnerTable& table);

    const PartnerTable& table() const { return t_; }
    kit::db::Dataset& list() const;

    // permit rights of the logged-in operator (the administrator holds all; a table without a
    // right holds it).
    bool mayView() const;
    bool mayChange() const;
    bool mayPrint() const;
    // The accounting switch zwbj of the options.
    bool accountingOn() const;
    // Whether the edit window shows the balance.
    bool showsBalance() const;

    QString nextKey() const;
    // The boxes of a new record: the next key as code, the initial texts, today for dated boxes.
    PartnerForm addDefaults(const QDate& today = QDate::currentDate()) const;
    // "新增": a new code; the other boxes back to a new record's unless keep (the balance shows 0).
    void resetForNew(PartnerForm& form, bool keep, const QDate& today = QDate::currentDate()) const;
    // The boxes of the list's current row.
    PartnerForm fromCurrent() const;

    // "保存": rights, code and name rules, the numbers and dates read, then the row written in
    // one transaction (an add takes its key there); a photo is copied after. recordEditMode
    // becomes "F" and recordKey the saved row's key.
    SaveResult save(const PartnerForm& form, const QString& photoSource = QString());

    // "删除": rights, the operator's password, the balance question, then the current row.
    bool removeCurrent();

    // The list's pick for a line code (the account list's receipt, payment and transfer lines).
    bool writeLinePick(int code) const;

    // Names of the currencies (hbzl, table order) and of the common countries, trimmed.
    QStringList currencies() const;
    QStringList countries() const;
    // The rate of a currency, nullopt when hbzl has no such name.
    std::optional<double> rateOf(const QString& currency) const;

private:
    bool hasRight(int permit) const;
    app::Tfrdm& dm_;
    const PartnerTable& t_;
};

} // namespace masterdata::partners
