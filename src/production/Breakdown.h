#pragma once
// The formula breakdown (配方明细表) of one semi-finished document: what its lines need of every
// component of their parts' formulas (mdirections), with the component's stock, as requirement
// rows of mddetail keyed by the document number. The table is this connection's private copy
// (a TEMP table of the same layout), so two workstations breaking documents down at once keep
// their own rows; each breakdown first empties it.
//
// For every line in order and every formula row of its part in order, the document's row of
// the component gets quantity += the line's sl × the formula quantity (a new row starts with
// it and keeps that formula quantity as quantityd); its stock, code, name, unit, 规格 (size),
// warehouse and pieces per jin come from the material. Then, for rows whose pieces per jin is
// not 0: quantity0 := quantity, quantity_s := quantitys + quantity and the weights are the
// three quantities divided by the pieces per jin.
#include "kit/db/Connection.h"

#include <QString>

namespace production {

// Returns the number of requirement rows of the document.
int breakDown(kit::db::Connection& con, const QString& lineTable, const QString& documentNo,
              const QString& formulaTable = QStringLiteral("mdirections"));

} // namespace production
