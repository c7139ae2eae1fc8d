#pragma once
// A maintenance window kept over the others: it deletes itself on close, stands in the middle
// of the screen when first shown, has a fixed border with only the system menu (no resize
// handle, no minimise or maximise) and says when it closes (the opener enables the main window
// again).
#include <QWidget>

namespace app::maintenance {

class CentredWindow : public QWidget {
    Q_OBJECT
signals:
    // The window is closing.
    void closed();

protected:
    CentredWindow(const QString& name, const QString& title, QWidget* parent);
    // Runs once, when the window is first shown and before it is centred.
    virtual void firstShown() {}
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;   // FormClose

private:
    bool shown_ = false;
};

} // namespace app::maintenance
