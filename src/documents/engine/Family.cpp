#include "documents/engine/Family.h"

#include "documents/engine/Records.h"

namespace documents {

void Family::validate() const {
    checkedName(headerTable);
    checkedName(lineTable);
    if (!partner.table.isEmpty()) checkedName(partner.table);
    for (const QString& c : history.columns) checkedName(c);
}

} // namespace documents
