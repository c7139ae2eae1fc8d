#include "documents/engine/Family.h"

#include "documents/engine/Records.h"

namespace documents {

QString Family::itemTable() const {
    switch (item.kind) {
    case ItemKind::Material: return QStringLiteral("material");
    case ItemKind::Product: return QStringLiteral("product");
    case ItemKind::None: return QString();
    }
    return QString();
}

void Family::validate() const {
    checkedName(headerTable);
    checkedName(lineTable);
    if (!partner.table.isEmpty()) checkedName(partner.table);
    for (const QString& c : history.columns) checkedName(c);
}

} // namespace documents
