#pragma once
// The company row that every report heading prints, edited in "修改公司信息,即可设定打印标题":
// the window puts the open row into edit mode when it shows and posts it when it closes.
#include <QWidget>

namespace kit::ui {
class DbEdit;
class DbMemo;
}

namespace app {

class Tfrdm;

class CompanyData {
public:
    // Opens the row when needed and starts editing it (a new row on an empty table).
    static void begin(Tfrdm& dm);
    // Stores what was typed.
    static void finish(Tfrdm& dm);
};

namespace admin {

class TFrcompany : public QWidget {
    Q_OBJECT
public:
    explicit TFrcompany(Tfrdm& dm, QWidget* parent = nullptr);
    kit::ui::DbEdit* DBEdit1;   // 公司名称
    kit::ui::DbEdit* DBEdit3;   // 公司地址
    kit::ui::DbEdit* DBEdit2;   // 公司电话
    kit::ui::DbMemo* DBMemo1;   // doc, read-only

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Tfrdm& dm_;
};

} // namespace admin
} // namespace app
