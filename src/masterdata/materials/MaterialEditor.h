#pragma once
// What the material edit window does without its widgets: the boxes as texts, the proposed
// code, the values derived when a box is left, and the save with its checks.
#include "masterdata/frame/EditBoxes.h"

#include <QString>
#include <QStringList>

namespace app {
class Tfrdm;
}

namespace masterdata {

// The boxes of the edit window as typed.
struct MaterialForm {
    QString id;          // 材料编号
    QString storename;   // 所在仓号
    QString name;        // 材料名称
    QString unit;        // 计量单位
    QString spec;        // 规格型号
    QString quantity;    // 数量
    QString weight;      // 重量
    QString quantityp;   // 数量/斤
    QString color;       // 颜色
    QString price;       // 单价
    QString fitsl;       // 正常存量
    QString sl_j;        // 数量/模
    QString sl_s;        // 模/斤
    QString remark;      // 备注
};

// Decimals of the number boxes, from the option formats.
struct MaterialDecimals {
    int price = 2;
    int quantityp = 2;   // also 数量/模 and 模/斤
    int weight = 2;
    // A format's decimals: its length less 2, less 3 when it holds ",".
    static int of(const QString& format);
};

using MaterialBox = SaveBox;
using MaterialSaveResult = SaveResult;

class MaterialEditor {
public:
    explicit MaterialEditor(app::Tfrdm& dm);

    MaterialDecimals decimals() const { return dec_; }
    void readDecimals();

    // The next key, proposed as the code.
    QString proposeCode() const;
    // Add mode: the proposed code, empty name and remark, 单价 "0", 数量/斤 "1", the other
    // numbers "0", the combo boxes empty.
    MaterialForm addDefaults() const;
    // 新增: a new code; unless copyPrevious, the texts and numbers go back to the add defaults
    // (the combo boxes keep their text).
    void resetForNew(MaterialForm& form, bool copyPrevious) const;
    // Modify mode: the list's current row.
    MaterialForm fromCurrent() const;

    // Leaving 数量/斤 or 重量: empty becomes "0"; both not 0 gives 数量 = 数量/斤 × 重量.
    void leaveQuantityPerJin(MaterialForm& f) const;
    // Leaving 数量/模: empty 数量/模 or 模/斤 becomes "0"; 数量/斤 and 数量/模 not 0 gives
    // 模/斤 = 数量/斤 ÷ 数量/模.
    void leavePiecesPerMould(MaterialForm& f) const;
    // Leaving 单价, 数量 or 正常存量: empty becomes "0".
    static void leaveNumber(QString& box);
    // Leaving 颜色 with a colour that is not blank: the trimmed name keeps every part of it,
    // only a colour suffix it already carries ("-" and the colour shown before, or "-" and a
    // name of the colour list) is dropped; then "-" and the trimmed colour follow. So choosing
    // another colour replaces the colour suffix, and "M3-螺丝" with 黑 becomes "M3-螺丝-黑".
    static void leaveColor(MaterialForm& f, const QString& previousColour = QString(),
                           const QStringList& colours = QStringList());

    // 保存: rights, checks, the write, the formula rows, the re-read, the picture.
    MaterialSaveResult save(const MaterialForm& form, const QString& pictureSource = QString());

    QString formatNumber(double v, int decimals) const;

private:
    app::Tfrdm& dm_;
    MaterialDecimals dec_;
};

} // namespace masterdata
