#pragma once
// The application error window "异常信息": every error that no window handles comes here,
// is logged in apperror with its category and shown with the whole log.
#include <QDialog>
#include <exception>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace app {

class TFrm_ErrorMessage : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ErrorMessage(QWidget* parent = nullptr);
    ~TFrm_ErrorMessage() override;

    // The category text of an error, the most specific kind first.
    static QString categoryOf(const std::exception& e);
    // Logs the error and shows the window (modal unless showing is switched off for tests).
    // When the log cannot be written, a plain box shows the error and why, and the program
    // goes on (what open windows hold unsaved stays).
    void MyErrorMessage(const QString& senderName, const std::exception& error);
    // Path of the old log file: the program file's name with ".txt", beside it.
    QString oldLogPath() const { return oldLog_; }
    // Tests check the log without the modal loop.
    void setModalShowing(bool on) { showModal_ = on; }

    QString category() const;
    QString shownTitle() const;
    QString shownMessage() const;
    int logRows() const;

public slots:
    void Button1Click();  // 返回
    void Button2Click();  // 清空错误记录
    void Button3Click();  // 关闭系统

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void fillGrid();
    QLabel* category_;
    QLineEdit* titl_;
    QLineEdit* name_;
    QLineEdit* rq_;
    QLineEdit* mess_;
    QTableWidget* grid_;
    QString oldLog_;
    bool showModal_ = true;
};

// The error window of this program run.
TFrm_ErrorMessage* errorWindow();

} // namespace app
