#pragma once
// Document numbers and line numbers, taken inside the caller's write transaction so that
// two workstations never hand out the same one.
//
// The counter row of a family (nextno, by tablename) holds the next value as decimal digits
// (leading blanks ignored, up to 10 digits, a 64-bit value). Taking a number stores the value
// plus one and returns the value formatted by the family's style. Giving a number back (a
// voided new document) lowers the counter only while it still stands right after that number:
// when another workstation has taken the next one meanwhile, a gap is left instead.
#include "documents/engine/Family.h"

#include <QDate>

namespace documents {

// The value n as text of `width` digits ("0000000001").
QString padNumber(qint64 n, int width = 10);

// The number of value n in a style (MonthJ: the first four digits of n, the letter, its last
// five; FifthLetter: the letter in the fifth place). The letter is the family's ("J", sales "C").
QString formatNumber(qint64 n, NumberStyle style, QChar letter = QLatin1Char('J'));

// Reads the counter text: leading blanks ignored, 1 to 10 decimal digits; anything else is
// an error (kit::Error) and no number is taken.
qint64 parseCounter(const QString& text, const QString& row);

// The refusal of a MonthJ number when the month's 100,000 numbers are used up.
QString monthNumbersUsedUpText();   // "本月的单号已用完,不能再开新单！"
// The refusal of a FifthLetter number once the counter's fifth digit is no longer 0: the letter
// in its place would make the number one already issued.
QString numbersUsedUpText();        // "单号已用完,不能再开新单！"

// Takes the next number from the counter row (Highest: `row` names the header table). MonthJ restarts at the first serial of today's
// month when the counter belongs to an earlier month. Needs an open transaction.
QString takeNumber(kit::db::Connection& con, const QString& row, NumberStyle style, const QDate& today,
                   QChar letter = QLatin1Char('J'));

// Gives `number` back: the counter becomes the number's value again only when it still holds
// that value plus one. Answers whether it did. Needs an open transaction.
bool giveBackNumber(kit::db::Connection& con, const QString& row, NumberStyle style, const QString& number,
                    QChar letter = QLatin1Char('J'));

// The next line number of a table: its highest intno (text order) plus one, padded to 10;
// "0000000001" on an empty table. Needs an open transaction (the caller inserts the line in it).
QString nextLineNumber(kit::db::Connection& con, const QString& table);

} // namespace documents
