/*
 * Runs the operator login: a modal dialog fills an editable list with every operator number from
 * opcrl, checks the typed password against the stored hash, and on success writes the operator
 * into state(). It then has the LoginHost show the caption and apply FunctionRights built from the
 * operator's configo rows and the module switches. Each accepted close renews the database
 * connection.
 */
#include "app/LoginWindow.h"

#include "app/DataModule.h"
#include "app/Passwords.h"
#include "app/Pictures.h"
#include "app/Rights.h"
#include "app/Settings.h"
#include "app/State.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Windows.h"
#include "kit/ui/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

QString designedMainCaption() { return QStringLiteral("Tuvaro生产管理(V2009)-用户名:"); }

QString mainCaptionTitle() {
    const QString designed = designedMainCaption();
    // Keeps the text before "用户名:". If the marker is absent, indexOf gives -1 and left(-1) returns
    // the whole designed caption.
    return designed.left(designed.indexOf(QStringLiteral("用户名:")));
}

TFrpassword::TFrpassword(LoginHost* host, Tfrdm& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog), host_(host), dm_(dm) {
    // No close box, so only the two buttons end the dialog.
    kit::ui::setTitleButtons(this, kit::ui::TitleButtons::NoClose);
    setObjectName(QStringLiteral("TFrpassword"));
    setWindowTitle(QStringLiteral("登录验证"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(pictures::iconOrBadge({QStringLiteral("dialog-password"), QStringLiteral("preferences-desktop-user-password")},
                                             48, QStringLiteral("登")));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* label1 = new QLabel(QStringLiteral("请输入编号："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed numbers are never added to the list; the typed text is still used as the number.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(180);
    kit::ui::limitToColumn(ComboBox1, dm_.ADOCon, QStringLiteral("opcrl"), QStringLiteral("bh"));
    label1->setBuddy(ComboBox1);

    auto* label2 = new QLabel(QStringLiteral("请输入密码："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMaxLength(6);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    label2->setBuddy(Edit1);

    Bok = new QPushButton(QStringLiteral("确定"), this);
    Bok->setObjectName(QStringLiteral("Bok"));
    // Neither button is auto-default, so Enter does not press one; eventFilter decides what Enter
    // does.
    Bok->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(label1);
    boxes->addWidget(ComboBox1);
    boxes->addSpacing(6);
    boxes->addWidget(label2);
    boxes->addWidget(Edit1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(10);
    top->addLayout(boxes, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Bok);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(18, 16, 18, 14);
    main->addLayout(top);
    main->addSpacing(10);
    main->addLayout(buttons);

    connect(Bok, &QPushButton::clicked, this, &TFrpassword::BokClick);
    connect(Button2, &QPushButton::clicked, this, &TFrpassword::Button2Click);
    ComboBox1->installEventFilter(this);
    // An editable combo passes keys to its inner line edit, so both need the filter to catch
    // Enter.
    if (ComboBox1->lineEdit()) ComboBox1->lineEdit()->installEventFilter(this);
    Edit1->installEventFilter(this);

    FormCreate();
    // Filling the list makes its first item current; clearing the index and text starts the dialog
    // with no operator chosen.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    Edit1->clear();
    ComboBox1->setFocus();
    adjustSize();
    // The size is fixed at the laid-out size, then the dialog is centred on its screen's available
    // area.
    setFixedSize(sizeHint());
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TFrpassword::FormCreate() {
    kit::db::Dataset& t = *dm_.ATopcrl;
    t.open();
    // Adds the bh of each opcrl row in table order; the dataset is closed again afterwards.
    for (t.first(); !t.eof(); t.next()) ComboBox1->addItem(t.fieldByName(QStringLiteral("bh")).asString());
    t.close();
}

bool TFrpassword::check() {
    // currentText is whatever was typed or picked, so a number not in the list still reaches the
    // query and simply finds no row.
    const QString operatorNo = ComboBox1->currentText();
    const QString typed = Edit1->text();
    kit::db::Dataset& q = *dm_.AQcom;
    q.close();
    q.setSql(QStringLiteral("SELECT * from opcrl where bh=:p1"));
    q.setParam(QStringLiteral("p1"), operatorNo);
    q.open();
    const bool found = !q.eof();
    // An unknown number and a wrong password give the same refusal.
    const bool match = found && verifyPassword(q.fieldByName(QStringLiteral("pw")).asString(), typed.trimmed());
    if (!match) {
        kit::ui::warning(QStringLiteral("密码错误,非法用户！"));
        q.close();
        return false;
    }
    MainState& s = state();
    s.operatorName = q.fieldByName(QStringLiteral("xm")).asString();
    s.operatorRights = q.fieldByName(QStringLiteral("rh")).asString();
    s.operatorNo = operatorNo;
    // The operator fields are set before the caption is shown, so the host sees a complete state.
    if (host_) host_->showOperatorCaption(s.operatorName);
    q.close();

    const bool administrator = operatorNo == Settings::adminNo();
    QList<ConfigoRow> rows;
    // The administrator reads no configo rows and gets an empty list; every other operator's
    // rights come from their rows.
    if (!administrator) rows = readConfigoRows(dm_, operatorNo);
    bool zwbj = false;
    bool probj = false;
    readModuleSwitches(dm_, zwbj, probj);
    FunctionRights rights;
    rights.applyLogin(administrator, rows, zwbj, probj);
    if (host_) host_->applyRights(rights);
    return true;
}

void TFrpassword::BokClick() {
    bool accepted = false;
    // A database error keeps the window open; "确定" can be pressed again.
    if (!kit::guarded([&] { accepted = check(); }, QStringLiteral("TFrpassword"))) return;
    // A wrong password is not a retry: it closes the dialog as Rejected, which makes runLogin
    // answer false.
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void TFrpassword::Button2Click() { done(QDialog::Rejected); }

void TFrpassword::done(int r) {
    // Every accepted close renews the connection and the company row.
    if (r == QDialog::Accepted) kit::guarded([&] { dm_.reconnect(); }, QStringLiteral("TFrpassword"));
    QDialog::done(r);
}

bool TFrpassword::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in the number field moves to the password field; Enter in the password field acts
        // as "确定".
        if (enter && (watched == ComboBox1 || watched == ComboBox1->lineEdit())) {
            Edit1->setFocus();
            return true;
        }
        if (enter && watched == Edit1) {
            BokClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrpassword::keyPressEvent(QKeyEvent* event) {
    // The window has no close box: only its two buttons end it.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

bool runLogin(LoginHost* host, Tfrdm& dm, QWidget* parent) {
    // The dialog gets no parent of its own; parent is passed only to openModal.
    TFrpassword dlg(host, dm);
    return kit::ui::openModal(parent, &dlg) == QDialog::Accepted;
}

} // namespace app
