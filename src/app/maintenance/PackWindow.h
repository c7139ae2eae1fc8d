#pragma once
// The tidy window "数据整理": one button deletes the rows without a key and compacts the
// database file, the label tells how far it got.
#include "app/maintenance/CentredWindow.h"

class QLabel;
class QToolButton;

namespace app {
class Tfrdm;
}

namespace app::maintenance {

class Tfrpack : public CentredWindow {
    Q_OBJECT
public:
    explicit Tfrpack(Tfrdm& dm, QWidget* parent = nullptr);
    ~Tfrpack() override;

    QLabel* Label1;
    QToolButton* ToolButton1;   // "压缩整理"
    QToolButton* ToolButton7;   // "退回"

    // Whether the last tidy run succeeded in both steps.
    bool lastRunSucceeded() const { return lastOk_; }

public slots:
    void ToolButton1Click();
    void ToolButton7Click();

private:
    Tfrdm& dm_;
    bool lastOk_ = false;
};

// The tidy window while it is open (null otherwise).
Tfrpack* frpack();

} // namespace app::maintenance
