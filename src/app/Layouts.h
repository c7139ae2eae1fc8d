#pragma once
// Column layouts shared by the document, summary and ledger tables, as the data module
// declares them on its datasets (type, width, caption, display format).
#include "kit/db/Dataset.h"

namespace app::layouts {

QVector<kit::db::FieldDef> documentHeader();   // outlist, inlist, in_mlist ... (28 columns)
QVector<kit::db::FieldDef> totallist();        // sums table: header columns, remark 20
QVector<kit::db::FieldDef> documentLine(bool withCaptions = true);  // outdetail ... (31 columns)
QVector<kit::db::FieldDef> dateconfig();
QVector<kit::db::FieldDef> nextno();
QVector<kit::db::FieldDef> opcrl();
QVector<kit::db::FieldDef> company();

// Names of the header and line tables of every document family.
const QStringList& headerTables();
const QStringList& lineTables();

} // namespace app::layouts
