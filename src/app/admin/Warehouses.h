#pragma once
// The warehouse register (store) and the five code lists (spec, units, ptype, package,
// color). Warehouses are referred to everywhere by name; a new one gets a 10-digit key and a
// 3-digit code proposed from that key.
#include <QString>
#include <QStringList>

namespace kit::db {
class Dataset;
}

namespace app {

class Tfrdm;

// The boxes of the warehouse edit window, in the order of the store columns they fill.
struct WarehouseFields {
    QString id, name, tel, fax, movetel, email, addr, persondeal;
};

enum class WarehouseSave { Saved, EmptyCode, DuplicateCode, NameCancelled };

class Warehouses {
public:
    explicit Warehouses(Tfrdm& dm) : dm_(dm) {}

    // The key after the last one in key order, padded to 10 digits ("0000000001" when empty).
    QString nextKey();
    // The code proposed for a key: its last three digits (the width of the code column).
    static QString proposedCode(const QString& key) { return key.right(3); }

    // The search captions and their conditions.
    static const QStringList& searchColumns();
    // Re-points AQstore at "SELECT * from store" with the condition of the column when the
    // text is not empty ("%" + trimmed text without NUL + "%"), and opens it. An unknown
    // column changes nothing.
    bool search(const QString& column, const QString& text);
    // The most characters the search box takes for the column of a search caption.
    int searchWidth(const QString& column);

    // Saves the boxes as a new warehouse (recordEditMode "T") or into the warehouse recordKey.
    // Refusals: "编号不能为空!", "该编号已存在,不能再录入！ "; a name another warehouse has
    // asks "该名称已存在,是否要保存这次修改?". On success recordKey is the saved key,
    // recordEditMode "F", AQstore stands on the saved row and "数据保存完毕！ " is shown.
    WarehouseSave save(const WarehouseFields& f);
    // The current row of AQstore as boxes.
    WarehouseFields current();
    // Deletes the current warehouse at once; false on an empty list.
    bool removeCurrent();

private:
    Tfrdm& dm_;
};

// One of the five code lists.
class CodeList {
public:
    enum Member { Specs, Units, ProductTypes, Packages, Colours };
    CodeList(Tfrdm& dm, Member member) : dm_(dm), member_(member) {}

    QString table() const;
    kit::db::Dataset* dataset() const;

    QString nextKey();
    // Writes the code and name as typed: a new row for recordEditMode "T" (recordKey becomes
    // its key and recordEditMode "F", so the next save changes that row), else the row
    // recordKey; then the list is read again from its first row.
    void save(const QString& code, const QString& name);
    // Deletes the current row at once (nothing on an empty list).
    bool removeCurrent();

private:
    Tfrdm& dm_;
    Member member_;
};

} // namespace app
