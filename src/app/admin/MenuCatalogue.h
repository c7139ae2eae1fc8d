#pragma once
// The menu catalogue (configm): the main-menu items for which operators have function
// rights. Kept by the administrator only; editing it leaves existing rights rows alone.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kit::ui {
class DbGrid;
}

namespace app {

class Tfrdm;

class MenuCatalogue {
public:
    explicit MenuCatalogue(Tfrdm& dm) : dm_(dm) {}
    // The refusal naming the administrator number.
    static QString refusal();
    // Appends a row (recordEditMode "T") or rewrites the list's current row, then reads the
    // list again. The mode stays as it is.
    bool save(const QString& intno, const QString& name);
    // Deletes the current row at once (nothing on an empty list).
    bool removeCurrent();
    // Moves the list by one row, sets recordEditMode "F" and recordKey; answers its texts.
    QStringList move(int step);
    // The current row's intno and name (empty on an empty list).
    QStringList currentTexts();

private:
    Tfrdm& dm_;
};

namespace admin {

class TFrtvmenu : public QWidget {
    Q_OBJECT
public:
    explicit TFrtvmenu(Tfrdm& dm, QWidget* parent = nullptr);
    kit::ui::DbGrid* DBGrid1;
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton15;
    QWidget* ToolButton1Click();
    QWidget* ToolButton2Click();
    void ToolButton3Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Tfrdm& dm_;
};

class Tfrtvmenuedit : public QWidget {
    Q_OBJECT
public:
    explicit Tfrtvmenuedit(Tfrdm& dm, QWidget* parent = nullptr);
    QLineEdit* Edit2;   // 序号
    QLineEdit* Edit3;   // 名称
    QToolButton *ToolButton13, *ToolButton2, *ToolButton1, *ToolButton3, *ToolButton15;
    void FormShow();
    void ToolButton13Click();
    void ToolButton2Click();
    void move(int step);

private:
    Tfrdm& dm_;
};

} // namespace admin
} // namespace app
