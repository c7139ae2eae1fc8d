#pragma once
// Shipping marks (唛头, table mark): the front, side and inner-box texts printed on cartons
// and the pictures that go with them, kept under a short mark code. Pictures stay where the
// operator chose them; the table holds their paths. The production tracking sheet and the
// carton order look marks up by code. No widget here; the mark window calls these.
#include <QString>
#include <optional>

namespace kit::db {
class Connection;
class Dataset;
}
namespace app {
class Tfrdm;
}

namespace masterdata {

struct ShippingMark {
    QString code;           // mark, stored trimmed
    QString front;          // rmark 正唛内容
    QString side;           // lmark 侧唛内容
    QString inner;          // nmark 内盒唛内容
    QString frontPicture;   // rpicpath: full path of the picture file, trimmed; empty for none
    QString innerPicture;   // npicpath

    // The texts a new window starts with (the side and inner-box texts serve as the template
    // of a new mark).
    static ShippingMark initial();
};

// The caller codes that pick a mark into their mark box Edit19: the production tracking
// sheet (11) and the carton order (25).
bool isMarkCaller(int code);

class ShippingMarks {
public:
    explicit ShippingMarks(app::Tfrdm& dm);

    kit::db::Dataset& list() const;   // AQmark

    // Showing: every mark ("SELECT * from mark "); the first one is loaded. With no marks the
    // window is in add mode, so its first 保存 adds the first mark.
    std::optional<ShippingMark> open();
    // Loads the current mark: recordKey := its intno, recordEditMode := "F".
    std::optional<ShippingMark> loadCurrent();
    // 添加: add mode.
    static void startNew();
    // 保存: add appends a mark with the next key; modify writes the mark loaded (recordKey).
    // Then modify mode. The code is stored trimmed, the paths trimmed, the texts as typed; no
    // check for an empty or repeated code.
    void save(const ShippingMark& m);
    // 删除: deletes the mark loaded at once, without a question, and loads the mark that
    // becomes current (nullopt: none left, and the window is in add mode). Nothing on an empty
    // table.
    std::optional<ShippingMark> removeLoaded();

    // The code of the current mark (what a pick writes).
    QString currentCode() const;

    // The first mark whose code is the trimmed text, or nullopt: what the production tracking
    // sheet and the carton order load into their mark texts at every change of their mark box.
    static std::optional<ShippingMark> find(kit::db::Connection& con, const QString& code);

    // A chosen picture must be named BMP or JPG (upper-cased last three characters).
    static bool acceptsPicture(const QString& file);
    static QString pictureRefusal();   // "必须选择BMP或JPG图片!"

private:
    // Stands on the mark loaded; false when it is gone.
    bool standOnLoaded() const;
    app::Tfrdm& dm_;
};

} // namespace masterdata
