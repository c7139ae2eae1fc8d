/*
 * A dialog that becomes the one target of kit's error handler. Constructing it registers handler,
 * which passes each reported exception and its sender to MyErrorMessage; the destructor
 * unregisters only while this window is still the registered one. MyErrorMessage sorts the
 * exception into a category, appends a row to the apperror table through the data module, then
 * shows the details and the whole log in the grid. When the row cannot be written, a plain error
 * box appears instead and the window is left untouched. The buttons close the log, empty it, or
 * end the process.
 */
#include "app/ErrorWindow.h"

#include "app/DataModule.h"
#include "kit/db/Formats.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Prompts.h"
#include "kit/ui/Windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <typeinfo>

namespace app {

namespace {
// Holds the most recently constructed window; handler does nothing while this is null.
TFrm_ErrorMessage* g_window = nullptr;

void handler(const std::exception& e, const QString& sender) {
    if (g_window) g_window->MyErrorMessage(sender, e);
}
} // namespace

TFrm_ErrorMessage* errorWindow() { return g_window; }

TFrm_ErrorMessage::TFrm_ErrorMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog) {
    kit::ui::setTitleButtons(this, kit::ui::TitleButtons::NoClose);
    setObjectName(QStringLiteral("Frm_ErrorMessage"));
    setWindowTitle(QStringLiteral("异常信息"));
    auto* v = new QVBoxLayout(this);
    category_ = new QLabel(this);
    category_->setObjectName(QStringLiteral("Label1"));
    QFont f = category_->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    category_->setFont(f);
    category_->setStyleSheet(QStringLiteral("color: #b00000;"));
    v->addWidget(category_);
    auto* form = new QFormLayout;
    auto field = [&](const char* name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        auto* l = new QLabel(caption, this);
        l->setBuddy(e);
        form->addRow(l, e);
        return e;
    };
    titl_ = field("DBEdit1", QStringLiteral("出错程序名"));
    name_ = field("DBEdit2", QStringLiteral("出错位置"));
    rq_ = field("DBEdit3", QStringLiteral("出错日期"));
    mess_ = field("DBEdit4", QStringLiteral("错误信息"));
    v->addLayout(form);
    auto* row = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    auto* clear = button("Button2", QStringLiteral("清空错误记录"));
    auto* back = button("Button1", QStringLiteral("返回"));
    auto* quit = button("Button3", QStringLiteral("关闭系统"));
    back->setDefault(true);
    v->addLayout(row);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setColumnCount(5);
    grid_->setHorizontalHeaderLabels({QStringLiteral("capt"), QStringLiteral("titl"), QStringLiteral("name"),
                                      QStringLiteral("rq"), QStringLiteral("mess")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grid_, 1);
    connect(back, &QPushButton::clicked, this, &TFrm_ErrorMessage::Button1Click);
    connect(clear, &QPushButton::clicked, this, &TFrm_ErrorMessage::Button2Click);
    connect(quit, &QPushButton::clicked, this, &TFrm_ErrorMessage::Button3Click);
    resize(640, 480);

    QFileInfo exe(QCoreApplication::applicationFilePath());
    // The old text log sits beside the executable: for /opt/x/zq it is /opt/x/zq.txt, because
    // completeBaseName drops only the last suffix. Only Button2Click removes it.
    oldLog_ = exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".txt");
    // A window constructed later replaces this one as the target, and this window's destructor
    // then leaves the handler alone.
    g_window = this;
    kit::setErrorHandler(&handler);
}

TFrm_ErrorMessage::~TFrm_ErrorMessage() {
    // Only the registered window clears the pointer and the handler, so destroying an older window
    // does not cut off a newer one.
    if (g_window == this) {
        g_window = nullptr;
        kit::setErrorHandler(nullptr);
    }
}

// The first matching cast wins, so the specific Int and Float kinds are tested before
// kit::IntError and kit::FloatError. A standard out_of_range or bad_cast is grouped with kit's
// range and cast errors, and anything unmatched gets the general text.
QString TFrm_ErrorMessage::categoryOf(const std::exception& e) {
    if (dynamic_cast<const kit::ConvertError*>(&e)) return QStringLiteral("输入的数据类型错误");
    if (dynamic_cast<const kit::IntDivZeroError*>(&e)) return QStringLiteral("整数除0溢出");
    if (dynamic_cast<const kit::IntOverflowError*>(&e)) return QStringLiteral("整数溢出 ");
    if (dynamic_cast<const kit::RangeError*>(&e) || dynamic_cast<const std::out_of_range*>(&e)) return QStringLiteral("整数越界");
    if (dynamic_cast<const kit::IntError*>(&e)) return QStringLiteral("整数计算异常(基类)");
    if (dynamic_cast<const kit::FloatInvalidError*>(&e)) return QStringLiteral("无效浮点操作指令");
    if (dynamic_cast<const kit::FloatOverflowError*>(&e)) return QStringLiteral("浮点操作上溢");
    if (dynamic_cast<const kit::FloatUnderflowError*>(&e)) return QStringLiteral("浮点操作下溢");
    if (dynamic_cast<const kit::FloatDivZeroError*>(&e)) return QStringLiteral("浮点计算除0");
    if (dynamic_cast<const kit::FloatError*>(&e)) return QStringLiteral("浮点数计算异常(基类)");
    if (dynamic_cast<const kit::CastError*>(&e) || dynamic_cast<const std::bad_cast*>(&e)) return QStringLiteral("类型转换异常");
    if (dynamic_cast<const kit::DatabaseError*>(&e)) return QStringLiteral("数据库错误");
    if (dynamic_cast<const kit::FileOpenError*>(&e)) return QStringLiteral("文件不能打开");
    if (dynamic_cast<const kit::AccessViolation*>(&e)) return QStringLiteral("访问了无效的内存区域!");
    return QStringLiteral("系统错误!");
}

void TFrm_ErrorMessage::MyErrorMessage(const QString& senderName, const std::exception& error) {
    QString cat = categoryOf(error);
    QString message;
    // The log keeps the detail too (the database engine's own text), the window shows the message.
    QString logged;
    // For a kit::Error, the message comes from message() and the detail is added to the logged
    // text only when it is not empty. Any other exception uses what(), decoded as UTF-8, for both.
    if (auto* k = dynamic_cast<const kit::Error*>(&error)) {
        message = k->message();
        logged = k->detail().isEmpty() ? message : message + QLatin1Char('\n') + k->detail();
    } else {
        message = logged = QString::fromUtf8(error.what());
    }
    category_->setText(cat);
    QWidget* active = QApplication::activeWindow();
    // The title is that of the window active at the time, cut to 255 characters. When this window
    // itself is active, nothing is active, or the title is empty, fixed placeholder text is used.
    QString title = active && active != this ? active->windowTitle().left(255) : QString();
    if (title.isEmpty()) title = QStringLiteral("无标题");
    QString sender = senderName.isEmpty() ? QStringLiteral("TApplication") : senderName;
    QDateTime now = QDateTime::currentDateTime();
    Tfrdm* dm = frdm();
    try {
        // A missing data module or a closed connection is raised as a DatabaseError, so it takes
        // the same path as a failed write.
        if (!dm || !dm->ADOCon.isOpen()) throw kit::DatabaseError(QStringLiteral("数据库连接未打开"));
        kit::db::Dataset* log = dm->ATapperror;
        if (!log->isOpen()) log->open();
        log->append();
        log->fieldByName(QStringLiteral("capt")).setValue(cat);
        log->fieldByName(QStringLiteral("titl")).setValue(title);
        log->fieldByName(QStringLiteral("name")).setValue(sender);
        log->fieldByName(QStringLiteral("rq")).setValue(now);
        log->fieldByName(QStringLiteral("mess")).setValue(logged);
        log->post();
        // refresh then last makes the current row the newest entry, which fillGrid selects.
        log->refresh();
        log->last();
    } catch (const std::exception& failure) {
        // The log cannot be written (the database cannot be reached): the error and the reason
        // it was not logged show in a plain box. The program goes on: ending it here would throw
        // away what open windows hold typed and not yet saved (an edit window's boxes, a
        // document's header), which the operator can save once the file can be reached again.
        const auto* k = dynamic_cast<const kit::Error*>(&failure);
        kit::ui::error(message + QLatin1Char('\n') + (k ? k->message() : QString::fromUtf8(failure.what())));
        // Returns before the boxes and grid are touched, so the window keeps the previous error's
        // text and is not shown.
        return;
    }
    titl_->setText(title);
    name_->setText(sender);
    // Milliseconds are dropped before formatting: 10:15:30.742 shows as 10:15:30.
    rq_->setText(kit::db::Formats::formatDateTime(now.addMSecs(-now.time().msec())));
    mess_->setText(message);
    fillGrid();
    // Above the window that was in use, also when that one stays on top; centred on the desktop.
    if (!isVisible()) {
        QWidget* asker = active && active != this ? active : kit::ui::askingWindow();
        // When this window itself would be the reference, no reference is used.
        if (asker == this) asker = nullptr;
        setWindowFlag(Qt::WindowStaysOnTopHint, kit::ui::staysOnTop(asker));
        kit::ui::placeAbove(this, asker);
        kit::ui::centreOn(this);
    }
    // When showModal_ is false, the window is filled but not run; otherwise exec blocks until a
    // button or close ends it.
    if (showModal_) exec();
}

void TFrm_ErrorMessage::fillGrid() {
    // The grid is emptied first, so a missing data module or a closed log leaves no stale rows.
    grid_->setRowCount(0);
    Tfrdm* dm = frdm();
    if (!dm || !dm->ATapperror->isOpen()) return;
    kit::db::Dataset* log = dm->ATapperror;
    // All rows are fetched before counting, so fetchedCount covers the whole table.
    log->fetchAll();
    grid_->setRowCount(log->fetchedCount());
    for (int r = 0; r < log->fetchedCount(); ++r)
        for (int c = 0; c < 5 && c < log->fields().size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(log->displayTextAt(r, c)));
    if (log->fetchedCount() > 0) grid_->selectRow(log->current());
}

QString TFrm_ErrorMessage::category() const { return category_->text(); }
QString TFrm_ErrorMessage::shownTitle() const { return titl_->text(); }
QString TFrm_ErrorMessage::shownMessage() const { return mess_->text(); }
int TFrm_ErrorMessage::logRows() const { return grid_->rowCount(); }

void TFrm_ErrorMessage::Button1Click() {
    // The log dataset is closed whenever the window is left this way; the next error's write
    // reopens it.
    if (Tfrdm* dm = frdm()) dm->ATapperror->close();
    if (isVisible()) close();
}

void TFrm_ErrorMessage::Button2Click() {
    kit::guarded([this] {
        // Removes the text log, then deletes every apperror row, all inside kit::guarded with the
        // window's object name as the sender.
        if (QFile::exists(oldLog_)) QFile::remove(oldLog_);
        Tfrdm* dm = frdm();
        if (!dm) return;
        dm->AQcom->close();
        dm->AQcom->setSql(QStringLiteral("delete from apperror"));
        dm->AQcom->execSql();
        // The dataset is closed and reopened so it reads the now empty table before the grid is
        // refilled.
        dm->ATapperror->close();
        dm->ATapperror->open();
        fillGrid();
    }, objectName());
}

void TFrm_ErrorMessage::Button3Click() {
    // Ends the program without the shut-down questions of the main window; the connection
    // is closed first so nothing is left half-written.
    if (Tfrdm* dm = frdm()) {
        dm->ATapperror->close();
        // ::exit ends the process without returning to the event loop, so no window gets a close
        // event or a shut-down question.
        dm->ADOCon.close();
    }
    ::exit(0);
}

void TFrm_ErrorMessage::closeEvent(QCloseEvent* e) {
    // Every close, not only one through Button1Click, closes the log dataset.
    if (Tfrdm* dm = frdm()) dm->ATapperror->close();
    QDialog::closeEvent(e);
}

} // namespace app
