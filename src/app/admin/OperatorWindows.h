#pragma once
// The operator list "操作员管理" with its new-operator and edit windows, and the three rights
// windows it opens for the current operator.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace kit::db {
class Dataset;
}
namespace kit::ui {
class DbGrid;
}

namespace app {
class Tfrdm;
}

namespace app::admin {

class Tfropcrl : public QWidget {
    Q_OBJECT
public:
    explicit Tfropcrl(Tfrdm& dm, QWidget* parent = nullptr);
    ~Tfropcrl() override;

    kit::ui::DbGrid* DBGrid1;
    QToolButton* ToolButton1;   // "新增"
    QToolButton* ToolButton2;   // "删除"
    QToolButton* ToolButton3;   // "修改资料"
    QToolButton* ToolButton4;   // "功能权限"
    QToolButton* ToolButton5;   // "仓库权限"
    QToolButton* ToolButton6;   // "数据权限"
    QToolButton* ToolButton8;   // "重设密码": the administrator's new password for an operator
    QToolButton* ToolButton7;   // "退回"
    QMenu* PopupMenu1;

    // The number of the current row (empty on an empty list).
    QString currentNo() const;

public slots:
    QWidget* addClick();
    void deleteClick();
    QWidget* editClick();
    QWidget* functionRightsClick();
    QWidget* warehouseRightsClick();
    QWidget* dataRightsClick();
    void resetPasswordClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The function (or warehouse) rights window of the current operator.
    QWidget* openRights(bool warehouses);
    Tfrdm& dm_;
};

class TFropadd : public QWidget {
    Q_OBJECT
public:
    explicit TFropadd(Tfrdm& dm, QWidget* parent = nullptr);
    QLineEdit* Edit3;   // 编号
    QLineEdit* Edit4;   // 姓名
    QLineEdit* Edit1;   // 密码
    QLineEdit* Edit2;   // 确认密码
    QLineEdit* Edit5;   // 权限
    QPushButton* Button1;   // 保存
    QPushButton* Button2;   // 取消
public slots:
    void Button1Click();
private:
    Tfrdm& dm_;
};

class Tfropedit : public QWidget {
    Q_OBJECT
public:
    Tfropedit(Tfrdm& dm, const QString& no, QWidget* parent = nullptr);
    QLineEdit* Edit3;     // 姓名
    QLineEdit* EditOld;   // 原密码
    QLineEdit* Edit1;     // 密码
    QLineEdit* Edit2;     // 重输密码
    QLineEdit* Edit4;     // 权限
    QPushButton* Button1;
    QPushButton* Button2;
public slots:
    void Button1Click();
private:
    Tfrdm& dm_;
    QString no_;
};

// The function-rights grid (TFropright) and the warehouse-rights grid (TFroprights).
class TFropright : public QWidget {
    Q_OBJECT
public:
    TFropright(Tfrdm& dm, bool warehouses, const QString& operatorName, QWidget* parent = nullptr);
    ~TFropright() override;
    kit::ui::DbGrid* DBGrid1;
    QPushButton* Button1;   // 确定
    QPushButton* Button2;   // 删除 (function rights only)
public slots:
    void gridClicked(int row, int column);
    void Button2Click();
protected:
    void closeEvent(QCloseEvent* e) override;
private:
    Tfrdm& dm_;
    kit::db::Dataset* ds_;
};

class TFrpermit : public QWidget {
    Q_OBJECT
public:
    TFrpermit(Tfrdm& dm, const QString& no, const QString& operatorName, QWidget* parent = nullptr);
    QLabel* Label1;
    QCheckBox* CheckBox[8];   // CheckBox1 .. CheckBox8: permit1 .. permit8
    QPushButton* Button1;     // 确定
public slots:
    void Button1Click();
private:
    Tfrdm& dm_;
    QString no_;
};

} // namespace app::admin
