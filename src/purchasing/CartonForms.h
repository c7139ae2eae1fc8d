#pragma once
// The carton forms on the frame's single-record form. The carton order (entry form
// TFrboxdetail, posted viewer TFrfboxdetail) adds the shipping mark (Edit19 and its picker "…",
// which load the mark's texts and pictures), the fonts of the mark texts, the two pictures by
// path (Image1 front, Image2 inner box) and the two pictures stored with the line (DBImage1,
// DBImage2: "添加图形", "清除图片"), and its print Tfrrboxdetail. The carton receipt (entry form
// TFrboxindetail, posted viewer TFrfboxindetail) adds the order-number entry (Enter in Edit6
// copies the carton order's line) and the print of the receipt list Tfrrboxindetail.
#include "documents/RecordForm.h"
#include "purchasing/CartonPrints.h"

#include <optional>

class QAction;
class QMenu;
class QToolButton;

namespace purchasing {

class CartonOrderForm : public documents::RecordForm {
    Q_OBJECT
public:
    CartonOrderForm(app::Tfrdm& dm, const documents::Family& family, bool viewer, QWidget* parent = nullptr);

    QLineEdit* Edit19;                  // 唛头: the mark code, not stored
    QToolButton* SpeedButton1;          // "…": the mark picker
    QLabel *Image1, *Image2;            // the pictures of the two paths
    QLabel *DBImage1, *DBImage2;        // the pictures stored with the line
    QPushButton *Button7, *Button5;     // front: 添加图形, 清除图片
    QPushButton *Button11, *Button12;   // inner box: 添加图形, 清除图片
    QPushButton *Button8, *Button9, *Button10;   // 设置字体: front (no action), side, inner box
    QMenu* PopupMenu1;                  // 字体设置 on the front text and the stored pictures
    QAction* N1;

    enum class Side { Front, Inner };
    QString picturePath(Side side) const { return side == Side::Front ? front_ : inner_; }
    // A picture chosen by 添加图形 and not yet saved.
    std::optional<QByteArray> chosenPicture(Side side) const { return side == Side::Front ? frontChosen_ : innerChosen_; }
    // What the print takes from the form.
    CartonOrderPrint printInput() const;

public slots:
    void Edit19Change();              // loads the mark's texts and pictures
    void markPicker();                // "…" or a double click on Edit19
    void addPicture(purchasing::CartonOrderForm::Side side);   // 添加图形: the dialog, then choosePicture
    // A chosen file: refused unless named BMP ("<last three characters>不是BMP图片"); otherwise
    // shown in the stored-picture box and stored by the next save or post.
    bool choosePicture(purchasing::CartonOrderForm::Side side, const QString& file);
    void clearPicture(purchasing::CartonOrderForm::Side side); // 清除图片: emptied and saved at once

protected:
    void keptValues(documents::Values& line) const override;
    void showDocument() override;
    void print() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showPathPicture(Side side);
    void showStored(Side side, const QByteArray& data);
    QString front_, inner_;
    std::optional<QByteArray> frontChosen_, innerChosen_;
};

class CartonReceiptForm : public documents::RecordForm {
    Q_OBJECT
public:
    CartonReceiptForm(app::Tfrdm& dm, const documents::Family& family, bool viewer, QWidget* parent = nullptr);

public slots:
    // Enter in Edit6: the carton order's line copied into the receipt and its boxes.
    void receiveOrder();

protected:
    bool boxEnter(QWidget* box) override;
    void print() override;
};

// The forms the carton lists open (viewer: the posted viewer).
QWidget* makeCartonOrderForm(app::Tfrdm& dm, const documents::Family& family, bool viewer);
QWidget* makeCartonReceiptForm(app::Tfrdm& dm, const documents::Family& family, bool viewer);

} // namespace purchasing
