#pragma once
// The material search of the formula editor's left grid: by code, name or warehouse, a
// part of the text anywhere in the column, ordered by name and code.
#include <QString>

namespace kit::db {
class Dataset;
}

namespace masterdata::formula {

// The LIKE pattern "%" + text + "%" (a typed "%" or "_" keeps its LIKE meaning).
QString containsPattern(const QString& text);

// The material column an option searches ("编号" id, "名称" name, "仓库" storename); empty
// for any other option.
QString searchColumn(const QString& option);

// Points the dataset at the material list's own search (its options, order and search index):
// "SELECT * from material" with the option's condition when the trimmed text is not empty,
// "order by namekey,id" (names in the Chinese order), and opens it. option: "编号", "名称" or
// "仓库"; any other option lists every material.
void materialSearch(kit::db::Dataset& materials, const QString& option, const QString& text);

} // namespace masterdata::formula
