#pragma once
// The production tracking sheet TFrplandetail2 ("生产跟踪单") of one production order: the
// order, the production order and its product's packing data, and what the sheet keeps on the
// order header (mark code and texts, production remark, two mark pictures, delivery date). It
// prints the production order sheet for the workshop and the order sheet. Modal; only "返回"
// writes.
#include "planning/TrackingPrints.h"
#include "masterdata/marks/MarkWindow.h"
#include "planning/TrackingSheet.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace app {
class Tfrdm;
}

namespace planning {

class TFrplandetail2 : public QWidget {
    Q_OBJECT
public:
    // The sheet of production order lineNo of order orderNo (kit::Error when either is gone).
    TFrplandetail2(app::Tfrdm& dm, const QString& orderNo, const QString& lineNo, QWidget* parent = nullptr);

    QLineEdit *Edit18, *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    QLineEdit *Edit10, *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit19;
    QToolButton* SpeedButton1;          // "…": the mark picker
    QPlainTextEdit *Memo1, *Memo2, *Memo3, *Memo4, *Memo5;
    QMenu* PopupMenu1;                  // Memo2's "字体设置"
    QAction* N1;
    QPushButton *Button8, *Button9, *Button10;              // "设置字体" (front: does nothing), side, inner box
    QLabel *Image1, *Image2;
    QPushButton *Button7, *Button5, *Button13;              // front: 添加图形, 清除图片, 编辑图片
    QPushButton *Button11, *Button12, *Button14;            // inner box: 添加图形, 清除图片, 编辑图片
    QLabel* Label25;
    QPushButton *Button15, *Button2, *Button3;              // 打印定单, 打印生产单, 返回

    enum class Side { Front, Inner };
    QString picturePath(Side side) const { return side == Side::Front ? front_ : inner_; }

    // The prints' input as the sheet shows it now.
    SheetPrint printInput() const;

    // How fonts are chosen (the font dialog); tests replace it. nullptr: the dialog again.
    using FontChooser = masterdata::MarkFontChooser;
    static void setFontChooser(FontChooser chooser);

public slots:
    void FormShow();
    void Edit19Change();                // loads the mark's defaults
    void markPickerClick();             // "…" or a double click on Edit19
    void addPicture(planning::TFrplandetail2::Side side);      // 添加图形
    bool choosePicture(planning::TFrplandetail2::Side side, const QString& file);
    void clearPicture(planning::TFrplandetail2::Side side);    // 清除图片
    void editPicture(planning::TFrplandetail2::Side side);     // 编辑图片
    void chooseFont(QPlainTextEdit* memo);
    void Button15Click();               // 打印定单
    void Button2Click();                // 打印生产单
    void Button3Click();                // 返回

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void showPicture(Side side);
    app::Tfrdm& dm_;
    TrackingSheets sheets_;
    SheetData data_;
    QString front_, inner_;
    bool shown_ = false;
    bool loading_ = false;
};

// "生产跟踪单" of the order windows: the sheet of the production order lineNo, modal over opener.
void openTrackingSheet(app::Tfrdm& dm, QWidget* opener, const QString& orderNo, const QString& lineNo);

} // namespace planning
