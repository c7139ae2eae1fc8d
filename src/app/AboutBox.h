#pragma once
// The notice box "版权声明" of the help menu: program icon, notice lines, a mail line and a web
// line that open through the desktop (either click also closes the box), and "OK".
#include <QDialog>

class QLabel;
class QPushButton;

namespace app {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QLabel* MailLabel;
    QLabel* WebLabel;
    QPushButton* OKButton;

public slots:
    void MailLabelClick();
    void WebLabelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace app
