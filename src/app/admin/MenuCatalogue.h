#pragma once
// The menu catalogue (configm): the main-menu items for which operators have function
// rights. Kept by the administrator only; editing it leaves existing rights rows alone.
#include "app/admin/NameListWindow.h"

#include <QString>
#include <QStringList>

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
    // The current row's intno and name (empty on an empty list).
    QStringList currentTexts();

private:
    Tfrdm& dm_;
};

namespace admin {

class TFrtvmenu : public NameListWindow {
    Q_OBJECT
public:
    explicit TFrtvmenu(Tfrdm& dm, QWidget* parent = nullptr);
    // Opens the edit window in modify mode, also on an empty list.
    QWidget* ToolButton2Click() override;

protected:
    QWidget* newEditWindow() override;
    void removeCurrent() override;
};

class Tfrtvmenuedit : public NameEditWindow {
    Q_OBJECT
public:
    explicit Tfrtvmenuedit(Tfrdm& dm, QWidget* parent = nullptr);
    void FormShow() override;
    void ToolButton13Click() override;
    void ToolButton2Click() override;
};

} // namespace admin
} // namespace app
