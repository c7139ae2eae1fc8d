#pragma once
// The columns of the document line record that hold codes (the item code, the line and
// document numbers): grids of documents, summaries and ledgers show them whole.
#include "kit/ui/DatasetModel.h"

#include <QString>
#include <QVector>

namespace documents {

inline bool isLineCode(const QString& field) {
    return field == QLatin1String("sphh") || field == QLatin1String("intno") || field == QLatin1String("mainintno");
}

inline void markLineCodes(QVector<kit::ui::GridColumn>& columns) {
    for (kit::ui::GridColumn& c : columns) c.code = c.code || isLineCode(c.field);
}

} // namespace documents
