#pragma once
// The shipping-mark window "唛头设置" (TFrmark): the marks' list, their three texts and two
// pictures. Opened from the main menu, or as a picker by the production tracking sheet (11)
// and the carton order (25), whose mark box Edit19 takes the chosen mark's code.
#include "masterdata/marks/ShippingMarks.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kit::ui {
class DbGrid;
}

namespace masterdata {

class TFrmark : public QWidget {
    Q_OBJECT
public:
    explicit TFrmark(app::Tfrdm& dm, QWidget* parent = nullptr);

    ShippingMarks& marks() { return marks_; }

    QPushButton* Button1;   // "保存"
    QPushButton* Button2;   // "添加"
    QPushButton* Button3;   // "删除"
    QPushButton* Button4;   // "返回"
    QLabel* Label24;        // "必须选择BMP或JPG图片!"
    QLineEdit* Edit1;       // 唛头
    kit::ui::DbGrid* DBGrid1;
    QPlainTextEdit* Memo2;  // 正唛内容
    QLabel* Image1;         // front picture
    QPushButton *Button7, *Button9, *Button6;   // 添加图形, 编辑图片, 清除图片 (front)
    QPlainTextEdit* Memo3;  // 侧唛内容
    QPlainTextEdit* Memo4;  // 内盒唛内容
    QLabel* Image2;         // inner-box picture
    QPushButton *Button5, *Button10, *Button8;  // 添加图形, 编辑图片, 清除图片 (inner box)

    // The two paths the window keeps (保存 writes them).
    QString frontPath() const { return front_; }
    QString innerPath() const { return inner_; }

    // The window that opened it (the main window, or the picker's caller).
    void setOpener(QWidget* w);
    // Shows the window as a picker for caller (pickerCaller := code first); the caller stays
    // disabled until the window closes.
    static TFrmark* openPicker(app::Tfrdm& dm, QWidget* caller, int code);

    enum class Side { Front, Inner };

public slots:
    void formShow();
    void cellClick();                    // DBGrid1CellClick: load that mark
    void saveClick();                    // Button1Click
    void addClick();                     // Button2Click
    void deleteClick();                  // Button3Click
    void select();                       // DBGrid1DblClick
    // 添加图形 with a file already chosen (the dialog's answer).
    bool choosePicture(Side side, const QString& file);
    void pictureClick(Side side);        // 添加图形: the dialog, then choosePicture
    void clearPicture(Side side);        // 清除图片
    void editPicture(Side side);         // 编辑图片, or a double click on the picture

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void show(const std::optional<ShippingMark>& m);
    void showPicture(Side side, const QString& path);
    ShippingMark current() const;
    void run(const std::function<void()>& f) const;
    app::Tfrdm& dm_;
    ShippingMarks marks_;
    QString front_, inner_;
    QPointer<QWidget> opener_;
    bool shown_ = false;
};

// What the windows that keep mark pictures by path share (the mark window, the production
// tracking sheet, the carton order).
// Shows a picture file in box, scaled to it; none when the file is gone (the path stays).
void showMarkPicture(QLabel* box, const QString& path);
// 添加图形: the open-picture dialog; the file chosen, or nullopt when the dialog is cancelled.
std::optional<QString> askMarkPicture();
// A chosen file must be named BMP or JPG; otherwise "必须选择BMP或JPG图片!" is shown and false.
bool acceptMarkPicture(const QString& file);
// 编辑图片: the picture in the desktop's picture editor, its path handed over as one argument;
// a warning when nothing can open it.
void editMarkPicture(const QString& path);
// 设置字体 of a mark text: the font dialog on the text's font; the text takes the font chosen, a
// cancelled dialog changes nothing. Tests replace the dialog (nullptr: the dialog again).
using MarkFontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;
void setMarkFontChooser(MarkFontChooser chooser);
void chooseMarkFont(QPlainTextEdit* text);

// Registers the mark window with the main window's openers.
void registerMarkWindows();

} // namespace masterdata
