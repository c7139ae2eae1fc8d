#include "documents/engine/Family.h"

#include "documents/engine/Records.h"

namespace documents {

void Family::validate() const {
    checkedName(headerTable);
    checkedName(lineTable);
    if (!partner.table.isEmpty()) checkedName(partner.table);
    for (const QString& c : history.columns) checkedName(c);
}

Family namedFamily(const FamilyNames& n) {
    Family f;
    f.headerTable = QString::fromLatin1(n.header);
    f.lineTable = QString::fromLatin1(n.line);
    f.counterRow = f.headerTable;
    f.typeCode = QString::fromLatin1(n.type);
    f.typeName = QString::fromUtf8(n.typeName);
    f.listClass = QString::fromLatin1(n.list);
    f.listCaption = QString::fromUtf8(n.listCaption);
    f.entryClass = QString::fromLatin1(n.entry);
    f.entryCaption = QString::fromUtf8(n.entryCaption);
    f.viewerClass = QString::fromLatin1(n.viewer);
    f.viewerCaption = QString::fromUtf8(n.viewerCaption);
    return f;
}

} // namespace documents
