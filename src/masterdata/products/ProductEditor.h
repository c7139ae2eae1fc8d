#pragma once
// What the product edit window does without its widgets: the boxes as texts, the carton
// figures derived when a box is left, and the save with its checks and the picture.
#include "masterdata/frame/EditBoxes.h"

#include <QString>
#include <QStringList>
#include <optional>

class QImage;

namespace app {
class Tfrdm;
}

namespace masterdata {

// The boxes of the edit window as typed.
struct ProductForm {
    QString sphh;        // 货号 (Edit7)
    QString storename;   // 所在仓库 (ComboBox2)
    QString spmc;        // 品名 (Edit8)
    QString spbzxh;      // 包装 (ComboBox1)
    QString spgg;        // 产品尺寸 (Edit22)
    QString l, w, h;     // 外箱规格 (Edit10, Edit23, Edit24), centimetres
    QString spnh;        // 内盒 (Edit12)
    QString spds;        // 打数 (Edit11)
    QString spccxh;      // 只数 (Edit9)
    QString sl_sw;       // 数量/箱 外销 (Edit13)
    QString sl_s;        // 数量/箱 内销 (Edit1)
    QString spmz;        // 毛重 (Edit15)
    QString spzz;        // 净重 (Edit16)
    QString dj_j;        // 成本价 (Edit3)
    QString dj_w;        // 外销价 (Edit17)
    QString dj_n;        // 内销价 (Edit18)
    QString bz;          // 备注 (Edit6)
    QString volume;      // 体积 (Edit2), shown only
    QString cubicFeet;   // 材积 (Edit4), shown only
    QString sl_j;        // 数量/件 (Edit14, hidden)
};

// The carton's volume in cubic metres from its outer dimensions in centimetres.
double cartonVolume(double l, double w, double h);
// Cubic metres as cubic feet, with the factor the plants' forwarders use (35.32).
double cubicFeetOf(double cubicMetres);

// The picture folder of products: "picture" beside the program.
QString productPictureDir();

class ProductEditor {
public:
    explicit ProductEditor(app::Tfrdm& dm);

    // The trimmed names of the packing code list, in table order.
    QStringList packages() const;

    // Add mode: empty code, name, packing, 产品尺寸 and remark, every number "0"; the warehouse
    // keeps the text it has.
    static void addDefaults(ProductForm& form);
    // Modify mode: the list's current row; weights, volume and prices with 2 decimals, the other
    // numbers as plain decimal text; 材积 from the dimensions (3 decimals) or, with a dimension
    // of 0, from the stored volume (2 decimals).
    ProductForm fromCurrent() const;
    // 新增: an empty code; unless copyPrevious, also empty name, 产品尺寸 and remark and the
    // dimensions, volumes, counts, weights and the export and domestic prices "0" (packing,
    // warehouse and cost price keep their values).
    static void resetForNew(ProductForm& form, bool copyPrevious);

    // Leaving 长, 宽 or 高: empty boxes become "0"; with none of them 0, 体积 and 材积 are
    // computed (3 decimals); otherwise both keep their text.
    static void leaveDimension(ProductForm& f);
    // Leaving 打数 or 只数: empty boxes become "0"; 数量/箱 (外销) := 打数 × 12 + 只数.
    static void leaveDozens(ProductForm& f);

    // 保存: checks (empty code, a code another product has, a name another product has), the
    // write (the volume from the dimensions, never from the 体积 box), the picture. Add appends
    // with the next key, the list showing every product and standing on the new one; modify
    // writes the list's row recordKey. Then modify mode and "数据保存完毕！ ".
    SaveResult save(const ProductForm& form, const QString& pictureSource = QString());

    // The product's picture (nullopt when there is none).
    static std::optional<QImage> picture(const QString& code);

private:
    app::Tfrdm& dm_;
};

} // namespace masterdata
