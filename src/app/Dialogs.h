#pragma once
// Small dialogs and checks shared by many windows: the date picker behind every date box,
// the password prompt, the e-mail check and the splash window.
#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QCalendarWidget;
class QLineEdit;

namespace app {

// The date picker, created once at start and reused ("选择日期").
class Tfrpickdate : public QDialog {
    Q_OBJECT
public:
    explicit Tfrpickdate(QWidget* parent = nullptr);
    void setPickedDate(const QDate& d);
    QDate pickedDate() const;
    // The title over the calendar: "YYYY,M,D".
    QString titleText() const;
    // Date steps of the four small buttons.
    static QDate stepMonth(const QDate& d, int months);
    static QDate stepYear(const QDate& d, int years);
public slots:
    void priorYear();
    void priorMonth();
    void nextMonth();
    void nextYear();
private:
    void refreshTitle();
    QLabel* title_;
    QCalendarWidget* calendar_;
};

// The picker of this program run (created by the program body; tests create their own).
Tfrpickdate* frpickdate();
void setFrpickdate(Tfrpickdate* p);

// The protocol of every date box: a double click opens the picker on the box's date (today
// when empty or only its mask) and writes the picked date back on OK. A box text that is no
// date throws kit::ConvertError before the picker shows. Returns true when the box changed.
bool pickDateInto(QLineEdit* box, const QString& emptyMask = QStringLiteral("    -  -  "));

// passwordPrompt: the masked prompt; returns the typed text on OK, otherwise the default.
QString passwordPrompt(const QString& caption, const QString& prompt, const QString& defaultText = QString());

// isValidEmail: an at sign that is not first, followed by a "." that is neither the first
// nor the last character of what follows the at sign.
bool isValidEmail(const QString& text);

// The splash window, shown modally at start when the options ask for it; closes itself
// after 3000 ms. A click on the picture offers to stop showing it at later starts.
void showSplash(QWidget* over);

} // namespace app

namespace app {
// What a click on the splash picture does (its question and, on No, the option row).
void splashPictureClicked();
}
