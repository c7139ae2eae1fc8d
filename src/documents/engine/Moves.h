#pragma once
// The record of what each posted line moved in other tables by amounts the post worked out
// from what it found there (work in progress by formulas and look-ups, stock held at
// processors, order progress): one row of `linemove` per changed column of a changed row,
// the row named by its table and its key (intno). The reversal gives back exactly these
// amounts to exactly these rows, whatever formulas and rows hold by then, and drops the
// record. Rows deleted meanwhile (the initialisation) are left alone.
#include "documents/engine/Records.h"
#include "documents/engine/Statements.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

namespace documents {

// Amounts by column: {"sl_j", 300}, {"js", 6}.
using Amounts = QVector<QPair<QString, double>>;

struct Move {
    QString table;    // "custtotalb"
    QString key;      // the row's intno
    QString field;    // the column changed
    double delta = 0;
};

// Records that the posted line `lineNo` of `lineTable` changed the row `key` of `table` by
// the amounts (zero amounts are not recorded).
void recordMoves(Statements& sql, const QString& lineTable, const QString& lineNo, const QString& table, const QString& key,
                 const Amounts& amounts);
// Adds the amounts to the columns of the row at `rowid` of `table` and records them (above).
void moveRow(Statements& sql, const QString& lineTable, const QString& lineNo, const QString& table, qint64 rowid,
             const QString& key, const Amounts& amounts);
// What a posted line moved, in the order recorded.
QVector<Move> recordedMoves(Statements& sql, const QString& lineTable, const QString& lineNo);
// Gives back everything the line moved (each amount taken off the row with that key, when it
// is still there) and drops the record; returns how many amounts were recorded.
int undoMoves(Statements& sql, const QString& lineTable, const QString& lineNo);

// The record of what a post applied: the document's header and lines as the post worked
// with them inside its transaction (postedhead, postedline), known by the header table and
// the header's rowid (never handed out twice). The reversal undoes these figures, whatever
// the document's rows hold by then (a row changed at the console, by a fault, in an old file),
// and drops the record.
void recordPosted(Statements& sql, const QString& headerTable, const QString& lineTable, qint64 headerRowid, const QString& key);
// The header and lines the post of that header recorded; nullopt for a document posted
// before posts kept a record.
struct PostedDocument {
    Header header;
    QVector<Line> lines;
};
// Drops from the record the lines the post deleted afterwards (the blank lines of goods
// documents): their numbers go to the next lines entered.
void forgetPurgedLines(Statements& sql, const QString& headerTable, const QString& lineTable, qint64 headerRowid);
std::optional<PostedDocument> recordedPost(kit::db::Connection& con, const QString& headerTable, qint64 headerRowid,
                                          bool withLines = true);
void dropPosted(Statements& sql, const QString& headerTable, qint64 headerRowid);

} // namespace documents
