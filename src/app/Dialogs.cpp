/*
 * Builds the shared date picker and the helpers that drive it, along with the password prompt, the
 * e-mail check and the splash window. The picker is one instance reached through a file-level
 * pointer that setFrpickdate fills. pickDateInto seeds the picker from a line edit's text, runs it
 * over the box and writes the chosen date back through kit::db::Formats. The four step buttons and
 * the calendar's selection keep the shown month and the bold title in step with the selected date.
 * The splash is a frameless dialog that deletes itself on close; a click on its picture can clear
 * the splash option in the options table through the data module.
 */
#include "app/Dialogs.h"

#include "app/DataModule.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"
#include "kit/ui/Windows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

// ------------------------------------------------------------------ date picker

namespace {
// The picker is held here, not owned: nothing in this file deletes it. While it is null,
// pickDateInto returns false.
Tfrpickdate* g_picker = nullptr;
}

Tfrpickdate* frpickdate() { return g_picker; }
void setFrpickdate(Tfrpickdate* p) { g_picker = p; }

Tfrpickdate::Tfrpickdate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tfrpickdate"));
    setWindowTitle(QStringLiteral("选择日期"));
    setWindowFlags(Qt::Dialog);
    kit::ui::setTitleButtons(this, kit::ui::TitleButtons::SystemMenu);
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    // Each tool button's hint serves as both its tooltip and its accessible name, and the button
    // keeps the object name it is given.
    auto button = [&](const char* name, const QString& hint, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setAutoRaise(true);
        return b;
    };
    auto* py = button("SpeedButton1", QStringLiteral("上一年"), QStringLiteral("«"));
    auto* pm = button("SpeedButton2", QStringLiteral("上一月"), QStringLiteral("‹"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setAlignment(Qt::AlignCenter);
    QFont tf = title_->font();
    tf.setBold(true);
    title_->setFont(tf);
    auto* nm = button("SpeedButton3", QStringLiteral("下一月"), QStringLiteral("›"));
    auto* ny = button("SpeedButton4", QStringLiteral("下一年"), QStringLiteral("»"));
    row->addWidget(py);
    row->addWidget(pm);
    row->addWidget(title_, 1);
    row->addWidget(nm);
    row->addWidget(ny);
    v->addLayout(row);
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("Calendar1"));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    // The calendar's own navigation bar is hidden, and the four buttons and title_ take its place.
    calendar_->setNavigationBarVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setStyleSheet(QStringLiteral("QCalendarWidget QAbstractItemView { background-color: #ffffe1; }"));
    v->addWidget(calendar_);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("确定&O"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("取消&C"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a day, by a double click or Enter, accepts the dialog at once, as OK does.
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate&) { accept(); });
    // Whenever the selection changes, including by a click on a day of the neighbouring month
    // shown in the grid, this moves the page to that month and rewrites the title.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
        QDate d = calendar_->selectedDate();
        calendar_->setCurrentPage(d.year(), d.month());
        refreshTitle();
    });
    connect(py, &QToolButton::clicked, this, &Tfrpickdate::priorYear);
    connect(pm, &QToolButton::clicked, this, &Tfrpickdate::priorMonth);
    connect(nm, &QToolButton::clicked, this, &Tfrpickdate::nextMonth);
    connect(ny, &QToolButton::clicked, this, &Tfrpickdate::nextYear);
    // The picker opens on today by default; pickDateInto sets its own start date before each
    // showing.
    setPickedDate(QDate::currentDate());
}

void Tfrpickdate::setPickedDate(const QDate& d) {
    calendar_->setSelectedDate(d);
    // The page is set explicitly, so the month shown always follows the date just selected.
    calendar_->setCurrentPage(d.year(), d.month());
    refreshTitle();
}

QDate Tfrpickdate::pickedDate() const { return calendar_->selectedDate(); }

QString Tfrpickdate::titleText() const {
    QDate d = pickedDate();
    // Month and day are not zero-padded: 5 March 2024 gives "2024,3,5".
    return QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day());
}

void Tfrpickdate::refreshTitle() { title_->setText(titleText()); }

// The step starts from the first of the month, then the day is clamped to the length of the target
// month. For example, 31 January 2024 plus one month goes via 1 February, and min(31, 29) gives 29
// February 2024.
QDate Tfrpickdate::stepMonth(const QDate& d, int months) {
    QDate first = QDate(d.year(), d.month(), 1).addMonths(months);
    return QDate(first.year(), first.month(), std::min(d.day(), first.daysInMonth()));
}

// A year is twelve months through the same clamp, so 29 February 2024 minus one year gives 28
// February 2023.
QDate Tfrpickdate::stepYear(const QDate& d, int years) { return stepMonth(d, 12 * years); }

void Tfrpickdate::priorYear() { setPickedDate(stepYear(pickedDate(), -1)); }
void Tfrpickdate::priorMonth() { setPickedDate(stepMonth(pickedDate(), -1)); }
void Tfrpickdate::nextMonth() { setPickedDate(stepMonth(pickedDate(), 1)); }
void Tfrpickdate::nextYear() { setPickedDate(stepYear(pickedDate(), 1)); }

// Returns false when there is no picker or no box. It also returns false when the picker is
// cancelled, which leaves the box text unchanged.
bool pickDateInto(QLineEdit* box, const QString& emptyMask) {
    Tfrpickdate* picker = frpickdate();
    if (!picker || !box) return false;
    QString text = box->text();
    QDate start = QDate::currentDate();
    // Text that is only blanks, or exactly the empty mask, counts as empty and starts the picker
    // on today. Any other text must parse as a date.
    if (!text.trimmed().isEmpty() && text != emptyMask) {
        auto d = kit::db::Formats::parseDate(text);
        // The exception is thrown before the picker is touched, so the box keeps its text and the
        // picker keeps its previous date.
        if (!d) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(text));
        start = *d;
    }
    picker->setPickedDate(start);
    if (kit::ui::execAbove(*picker, box) != QDialog::Accepted) return false;
    // The written date goes through Formats::formatDate, so the box receives the program's date
    // format whatever the text had before.
    box->setText(kit::db::Formats::formatDate(picker->pickedDate()));
    return true;
}

// ------------------------------------------------------------------ password prompt, e-mail

QString passwordPrompt(const QString& caption, const QString& prompt, const QString& defaultText) {
    // An empty optional, which is what a cancel gives, returns the default text. The caller
    // therefore cannot tell a cancel from an OK on the unchanged default.
    auto answer = kit::ui::prompter().password(caption, prompt, defaultText);
    return answer ? *answer : defaultText;
}

bool isValidEmail(const QString& text) {
    // at <= 0 rejects both a missing at sign (-1) and one in first place (0).
    int at = text.indexOf(QLatin1Char('@'));
    if (at <= 0) return false;
    QString r = text.mid(at + 1);
    int q = r.indexOf(QLatin1Char('.')) + 1;  // 1-based, 0 when none
    return q >= 2 && q < r.size();
}

// ------------------------------------------------------------------ splash

namespace {

class TFrflash : public QDialog {
public:
    explicit TFrflash(QWidget* over) : QDialog(over, Qt::Dialog | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("TFrflash"));
        // When the dialog closes, by the timer or otherwise, it frees itself; this is what
        // releases the one that showSplash allocates.
        setAttribute(Qt::WA_DeleteOnClose);
        setFixedSize(330, 252);
        setStyleSheet(QStringLiteral("background-color: purple;"));
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image1"));
        image->setGeometry(0, 0, 330, 252);
        image->setScaledContents(true);
        image->setPixmap(QPixmap::fromImage(picture()));
        // The filter on the picture label catches presses. The text label ignores mouse events, so
        // a click on the words reaches the picture underneath.
        image->installEventFilter(this);
        auto* words = new QLabel(QStringLiteral("欢迎使用"), this);
        words->setObjectName(QStringLiteral("Label1"));
        QFont f(QStringLiteral("AR PL UKai CN"));
        f.setFamilies({QStringLiteral("AR PL UKai CN"), QStringLiteral("KaiTi"), QStringLiteral("WenQuanYi Micro Hei")});
        f.setPixelSize(80);
        words->setFont(f);
        words->setStyleSheet(QStringLiteral("color: green; background: transparent;"));
        words->setAttribute(Qt::WA_TransparentForMouseEvents);
        words->move(0, 0);
        words->adjustSize();
        // The dialog is the timer's context, so the close does not fire once the dialog has been
        // destroyed.
        QTimer::singleShot(3000, this, &QDialog::close);
        // The splash is centred on the given widget's geometry or, without one, on the primary
        // screen's available area.
        if (over) move(over->geometry().center() - QPoint(width() / 2, height() / 2));
        else if (QScreen* s = QApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) {
            askNotAgain();
            // The press is consumed so the label does nothing more with it; every other event
            // passes through unchanged.
            return true;
        }
        return QDialog::eventFilter(o, e);
    }

private:
    // The picture kept with the program: a gradient with the factory's toy blocks drawn on it.
    static QImage picture() {
        // The picture is drawn in code on every call: a vertical gradient, three rounded squares,
        // then a caption along the bottom 28 pixels.
        QImage img(330, 252, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 0, 252);
        g.setColorAt(0, QColor(0x7b, 0x4f, 0xc9));
        g.setColorAt(1, QColor(0x2d, 0x9c, 0xdb));
        p.fillRect(img.rect(), g);
        const QColor colors[] = {QColor(0xf2, 0x5f, 0x5c), QColor(0xff, 0xe0, 0x66), QColor(0x70, 0xc1, 0xb3)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colors[i]);
            p.setPen(Qt::white);
            // For i = 0, 1 and 2 the squares sit at x = 60, 135 and 210 and y = 150, 130 and 150,
            // each 60 by 60; i % 2 lifts only the middle one.
            p.drawRoundedRect(60 + i * 75, 150 - (i % 2) * 20, 60, 60, 8, 8);
        }
        p.setPen(Qt::white);
        QFont f(QStringLiteral("WenQuanYi Micro Hei"));
        f.setPixelSize(18);
        p.setFont(f);
        p.drawText(QRect(0, 220, 330, 28), Qt::AlignCenter, QStringLiteral("Tuvaro生产管理系统"));
        return img;
    }

    void askNotAgain() {
        // The question runs inside kit::guarded with "TFrflash" as the sender. Only a No answer
        // changes the option; any other answer leaves it as it is.
        kit::guarded([] {
            if (kit::ui::prompter().message({QStringLiteral("提示"), QStringLiteral("以后启动时是否要显示此图示?"),
                                             kit::ui::Icon::Question, kit::ui::Button::Yes | kit::ui::Button::No}) ==
                kit::ui::Button::No)
                hideSplashFromNowOn();
        }, QStringLiteral("TFrflash"));
    }

public:
    // Does nothing without a data module. Otherwise it runs open, edit, set, post and close on the
    // options dataset, in that order; post comes before close so the false value is written.
    static void hideSplashFromNowOn() {
        Tfrdm* dm = frdm();
        if (!dm) return;
        dm->Atconfig->open();
        dm->Atconfig->edit();
        dm->Atconfig->fieldByName(QStringLiteral("flashbj")).setValue(false);
        dm->Atconfig->post();
        dm->Atconfig->close();
    }
    void clickPicture() { askNotAgain(); }
};

} // namespace

void showSplash(QWidget* over) {
    // exec blocks until the dialog closes. Because the dialog deletes itself on close, the pointer
    // s must not be used after exec returns.
    auto* s = new TFrflash(over);
    s->exec();
}

// For tests: the answer to the splash's question without showing it.
void splashPictureClicked() {
    // A parentless stack instance that is never shown. clickPicture asks the same question that a
    // real click asks, and the object goes away at the end of the function, before its 3000 ms
    // timer fires.
    TFrflash s(nullptr);
    s.clickPicture();
}

} // namespace app
