#pragma once
// The production-order picker TFrcustprod ("选取生产单"): the production orders that are not
// reversed, in the data module's order line dataset Aqplandetail, found by order date,
// production order number, customer code or progress; its select writes the chosen production
// order into the current line of the caller's document (AQoutdetail). It stays on top of the
// other windows; the caller stays disabled until the picker closes, and a pick lands only
// while the caller is still open.
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kit::ui {
class DbGrid;
}
namespace app {
class Tfrdm;
}

namespace planning {

class TFrcustprod : public QWidget {
    Q_OBJECT
public:
    explicit TFrcustprod(app::Tfrdm& dm, QWidget* parent = nullptr);

    QComboBox* ComboBox1;    // find mode
    QLineEdit* Edit12;       // find text
    QPushButton* Button1;    // "查找生产单"
    QPushButton* Button2;    // "选择"
    QPushButton* Button3;    // "取消"
    kit::ui::DbGrid* DBGrid1;

    // The window that opened the picker; null once it has gone.
    QWidget* caller() const { return caller_; }
    void setCaller(QWidget* w);

    // Opens the picker for caller (pickerCaller := code, the caller disabled until it closes).
    static TFrcustprod* openPicker(app::Tfrdm& dm, QWidget* caller, int code = 36);

public slots:
    void find();          // "查找生产单", or Enter in Edit12
    void select();        // "选择", or a double click on the grid
    void modeChanged();   // a change of the mode clears and focuses Edit12
    void Edit12DblClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    app::Tfrdm& dm_;
    QPointer<QWidget> caller_;
    bool shown_ = false;
};

} // namespace planning
