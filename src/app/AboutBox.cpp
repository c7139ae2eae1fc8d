#include "app/AboutBox.h"

#include "app/Desktop.h"
#include "app/Pictures.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {
// Every label is parented to the dialog, so Qt frees it with the dialog; the object name lets each
// label be found or styled by that name.
QLabel* line(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Only the look of a link is given here: underline, blue text and a hand cursor. The click itself
// is handled in eventFilter.
QLabel* link(QWidget* parent, const char* name, const QString& text) {
    QLabel* l = line(parent, name, text);
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 200));
    l->setPalette(p);
    return l;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("版权声明"));
    // Closing the dialog deletes it, so a caller must not use its pointer after close.
    setAttribute(Qt::WA_DeleteOnClose);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(pictures::programIcon().pixmap(64, 64));
    ProgramIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    ProductName = line(this, "ProductName", QStringLiteral("Tuvaro生产管理系统"));
    QFont big = ProductName->font();
    big.setBold(true);
    // Scales the default size, e.g. 9 points becomes 11.7.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    ProductName->setFont(big);
    Version = line(this, "Version", QStringLiteral("版本: V2009"));
    Copyright = line(this, "Copyright", QStringLiteral("版权所有(C) Tuvaro软件"));
    Comments = line(this, "Comments",
                    QStringLiteral("面向玩具厂家:仓管、物控、外加工、布产、销售等业务管理。\n本软件受著作权法保护,未经许可不得复制、传播。"));
    Comments->setWordWrap(true);
    auto* mailCaption = line(this, "MailCaption", QStringLiteral("电子邮件:"));
    MailLabel = link(this, "MailLabel", QStringLiteral("service@tuvaro.example.com"));
    auto* webCaption = line(this, "WebCaption", QStringLiteral("网址:"));
    WebLabel = link(this, "WebLabel", QStringLiteral("http://www.tuvaro.example.com"));
    // Without these filters the dialog would never see the labels' mouse events, and the links
    // would do nothing.
    MailLabel->installEventFilter(this);
    WebLabel->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Being the default button, OK also answers the Enter key.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QGridLayout;
    text->addWidget(ProductName, 0, 0, 1, 2);
    text->addWidget(Version, 1, 0, 1, 2);
    text->addWidget(Copyright, 2, 0, 1, 2);
    text->addWidget(Comments, 3, 0, 1, 2);
    text->addWidget(mailCaption, 4, 0);
    text->addWidget(MailLabel, 4, 1);
    text->addWidget(webCaption, 5, 0);
    text->addWidget(WebLabel, 5, 1);
    // Column 1 takes the spare width, so the captions in column 0 stay as narrow as their text.
    text->setColumnStretch(1, 1);
    text->setVerticalSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(18, 16, 18, 14);
    main->addLayout(top);
    main->addSpacing(8);
    main->addLayout(buttons);
    setFixedWidth(430);
}

void TAboutBox::MailLabelClick() {
    // The address comes from the label's shown text, so changing that text also changes where the
    // mail goes.
    desktop::openUrl(QUrl(QStringLiteral("Mailto:") + MailLabel->text()));
    close();
}

void TAboutBox::WebLabelClick() {
    desktop::openUrl(QUrl(WebLabel->text()));
    close();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts. Returning true swallows it, and all other events go on to
    // QDialog.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == MailLabel) {
            MailLabelClick();
            return true;
        }
        if (watched == WebLabel) {
            WebLabelClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
