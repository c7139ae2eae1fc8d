/*
 * Looks up items on one page of a Document by name, ignoring case, returning the first match or
 * every match, and lists the page's texts. Each returns nullptr or an empty list for a page
 * outside 0..pageCount()-1.
 */
#include "kit/report/PageModel.h"

namespace kit::report {

const Item* Document::find(int page, const QString& name) const {
    if (page < 0 || page >= pages.size()) return nullptr;
    for (const Item& i : pages[page].items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

QVector<const Item*> Document::findAll(int page, const QString& name) const {
    QVector<const Item*> out;
    if (page < 0 || page >= pages.size()) return out;
    for (const Item& i : pages[page].items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) out.append(&i);
    return out;
}

QStringList Document::texts(int page) const {
    QStringList out;
    if (page < 0 || page >= pages.size()) return out;
    for (const Item& i : pages[page].items)
        if (i.kind == ItemKind::Text) out.append(i.text);
    return out;
}

} // namespace kit::report
