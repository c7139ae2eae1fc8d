#pragma once
// The record of what each posted line moved in other tables by amounts the post worked out
// from what it found there (work in progress by formulas and look-ups, stock held at
// processors, order progress): one row of `linemove` per changed column of a changed row,
// the row named by its table and its key (intno). The reversal gives back exactly these
// amounts to exactly these rows, whatever formulas and rows hold by then, and drops the
// record. Rows deleted meanwhile (the initialisation) are left alone.
#include "documents/engine/Statements.h"

#include <QPair>
#include <QString>
#include <QVector>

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

} // namespace documents
