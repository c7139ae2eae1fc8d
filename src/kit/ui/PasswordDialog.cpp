// The masked password prompt, laid out in dialog units of its font.
#include "kit/ui/Prompts.h"
#include "kit/ui/Windows.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace kit::ui {

// Average character size of the dialog's font: width of "A".."Z" + "a".."z" / 52, and height.
QSize averageCharSize(const QFont& font) {
    QString letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c) letters += QLatin1Char(c);
    QFontMetrics fm(font);
    // Example: if the 52 letters measure 364 px together, the average width is 7 px.
    return QSize(fm.horizontalAdvance(letters) / 52, fm.height());
}

std::optional<QString> showPasswordDialog(QWidget* parent, const QString& caption, const QString& prompt, const QString& initial) {
    QDialog dlg(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dlg.setObjectName(QStringLiteral("passwordQuery"));
    dlg.setWindowTitle(caption);
    QSize cs = averageCharSize(dlg.font());
    // Horizontal units are a quarter of the average character width and vertical units an eighth
    // of its height. With 7x16 px, hx(164) is 287 px and vy(14) is 28 px.
    auto hx = [&](int units) { return units * cs.width() / 4; };
    auto vy = [&](int units) { return units * cs.height() / 8; };

    auto* label = new QLabel(prompt, &dlg);
    label->setWordWrap(true);
    label->setGeometry(hx(8), vy(8), hx(164), 0);
    // The width is fixed first, so adjustSize computes the height of the wrapped text.
    label->setFixedWidth(hx(164));
    label->adjustSize();
    label->move(hx(8), vy(8));

    auto* edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setEchoMode(QLineEdit::Password);
    // At most 255 characters can be entered.
    edit->setMaxLength(255);
    edit->setText(initial);
    // The initial text is selected, so typing replaces it.
    edit->selectAll();
    // The edit sits 5 px below the label's bottom and has the label's width.
    edit->setGeometry(hx(8), label->geometry().bottom() + 5, hx(164), edit->sizeHint().height());
    label->setBuddy(edit);
    edit->setAccessibleName(prompt);

    int top = edit->geometry().bottom() + 15;
    auto* ok = new QPushButton(QStringLiteral("确定"), &dlg);
    ok->setDefault(true);
    // Buttons are 50 units wide at 38 and 92 units, 15 px below the edit.
    ok->setGeometry(hx(38), top, hx(50), vy(14));
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dlg);
    cancel->setGeometry(hx(92), top, hx(50), vy(14));
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);

    // The dialog is 180 units wide and ends 13 px below the buttons; it is centred on the primary
    // screen's free area.
    dlg.setFixedSize(hx(180), ok->geometry().bottom() + 13);
    if (QScreen* s = QApplication::primaryScreen())
        dlg.move(s->availableGeometry().center() - QPoint(dlg.width() / 2, dlg.height() / 2));
    edit->setFocus();
    // Cancel or close gives nullopt, so a cancelled prompt differs from an empty password.
    if (execAbove(dlg, parent) != QDialog::Accepted) return std::nullopt;
    return edit->text();
}

} // namespace kit::ui
