/*
 * Checks a family's names before they reach SQL, answers which record-form box or column a save
 * may write, and builds grid columns and families from plain C strings.
 */
#include "documents/engine/Family.h"

#include "documents/engine/Records.h"

namespace documents {

// checkedName runs on every table and column name the description can splice into statements. An
// empty partner table, meaning no partner, is skipped, and so are empty box columns, which mark a
// box of the form's own.
void Family::validate() const {
    checkedName(headerTable);
    checkedName(lineTable);
    if (!partner.table.isEmpty()) checkedName(partner.table);
    for (const QString& c : history.columns) checkedName(c);
    for (const auto& [line, head] : headerIntoLines) {
        checkedName(line);
        checkedName(head);
    }
    for (const RecordBox& b : form.record.boxes) {
        if (!b.shows.column.isEmpty()) checkedName(b.shows.column);
        if (!b.viewerShows.isEmpty()) checkedName(b.viewerShows);
        for (const RecordColumn& c : b.saves) checkedName(c.column);
    }
    for (const QString& c : form.record.kept) checkedName(c);
}

// Returns the first box of that name in declaration order, or null when none matches.
const RecordBox* RecordSpec::box(const QString& name) const {
    for (const RecordBox& b : boxes)
        if (b.name == name) return &b;
    return nullptr;
}

// A column counts when some box saves it, and the viewer looks only at boxes it edits. Failing
// that, only a line column listed in kept (entry form) or viewerKept (viewer) is saved, so a
// header column never falls through to those lists.
bool RecordSpec::saves(const RecordColumn& c, bool viewer) const {
    for (const RecordBox& b : boxes)
        if (!viewer || b.viewerEdits)
            for (const RecordColumn& s : b.saves)
                if (s.line == c.line && s.column == c.column) return true;
    return c.line && (viewer ? viewerKept : kept).contains(c.column);
}

// Field names are read as Latin-1 and captions as UTF-8; the kind is Fixed, with readOnly set.
GridColumnSpec fixedColumn(const char* field, const char* caption) {
    return {QString::fromLatin1(field), QString::fromUtf8(caption), GridColumnSpec::Fixed, true};
}

// The kind is Quantity: editable, shown, with refreshOnLeave set.
GridColumnSpec quantityColumn(const char* field, const char* caption) {
    return {QString::fromLatin1(field), QString::fromUtf8(caption), GridColumnSpec::Quantity, false, false, true};
}

// The counter row is the header table itself; every other member keeps the Family defaults.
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
