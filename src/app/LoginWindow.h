#pragma once
// The operator login "登录验证": operator number and password, checked against the operator's
// row of opcrl; on success the operator fields, the main caption and the function rights.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace app {

class Tfrdm;
class FunctionRights;

// What the login needs of the main window.
class LoginHost {
public:
    virtual ~LoginHost() = default;
    // Writes " 操作员:" and the name after the title part of the caption.
    virtual void showOperatorCaption(const QString& operatorName) = 0;
    // Puts the computed rights on the menu items and their bound controls.
    virtual void applyRights(const FunctionRights& rights) = 0;
};

// The designed caption of the main window and its title part (the text before "用户名:").
QString designedMainCaption();
QString mainCaptionTitle();

class TFrpassword : public QDialog {
    Q_OBJECT
public:
    TFrpassword(LoginHost* host, Tfrdm& dm, QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QPushButton* Bok;
    QPushButton* Button2;

    // Accepted: an operator is logged in. Rejected: a wrong password or a cancel; the
    // program must end.
public slots:
    void BokClick();
    void Button2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    void FormCreate();
    bool check();
    LoginHost* host_;
    Tfrdm& dm_;
};

// Shows the login modally over parent. True when an operator logged in; false when the
// program must end (wrong password or cancel).
bool runLogin(LoginHost* host, Tfrdm& dm, QWidget* parent);

} // namespace app
