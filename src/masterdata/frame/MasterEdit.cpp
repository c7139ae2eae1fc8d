/*
 * Shared frame of the master edit windows. The constructor builds save, new and return buttons and
 * four icon-only navigation buttons in one row, and each click runs through run so failures are
 * reported under the window's object name. The table's window fills its boxes in showRecord, which
 * is called once on the first show the application causes and again after each navigation. Mode
 * and key pass through app::state(): navigate sets modify mode and the row's intno before
 * showRecord, beginNew sets add mode, and afterSave moves the focus according to the SaveResult.
 */
#include "masterdata/frame/MasterEdit.h"

#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/sys/Errors.h"
#include "masterdata/frame/MasterList.h"
#include "masterdata/frame/PictureBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

namespace masterdata {

MasterEdit::MasterEdit(MasterList* list, const QString& windowClass, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), list_(list) {
    setObjectName(windowClass);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    Button1 = new QPushButton(QStringLiteral("保存"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("新增"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button5 = new QPushButton(QStringLiteral("返回"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    // The navigation buttons show only an icon, so the hint is given both as a tool tip and as the
    // accessible name.
    auto nav = [this](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setAccessibleName(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        return b;
    };
    BitBtn1 = nav("BitBtn1", "首记录", QStyle::SP_MediaSkipBackward);
    BitBtn3 = nav("BitBtn3", "上一条", QStyle::SP_MediaSeekBackward);
    BitBtn4 = nav("BitBtn4", "下一条", QStyle::SP_MediaSeekForward);
    BitBtn2 = nav("BitBtn2", "末记录", QStyle::SP_MediaSkipForward);
    buttons_ = new QHBoxLayout;
    // The order in the row is first, prior, next, last (BitBtn1, 3, 4, 2). A stretch then pushes
    // the three text buttons to the right.
    for (QWidget* w : {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(BitBtn4),
                       static_cast<QWidget*>(BitBtn2)})
        buttons_->addWidget(w);
    buttons_->addStretch(1);
    buttons_->addWidget(Button1);
    buttons_->addWidget(Button2);
    buttons_->addWidget(Button5);
    connect(Button1, &QPushButton::clicked, this, [this] { run([this] { saveClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { run([this] { newClick(); }); });
    // 返回 closes without going through run; closeEvent then brings the list back to the front.
    connect(Button5, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn1, &QToolButton::clicked, this, [this] { run([this] { firstClick(); }); });
    connect(BitBtn3, &QToolButton::clicked, this, [this] { run([this] { priorClick(); }); });
    connect(BitBtn4, &QToolButton::clicked, this, [this] { run([this] { nextClick(); }); });
    connect(BitBtn2, &QToolButton::clicked, this, [this] { run([this] { lastClick(); }); });
}

kit::db::Dataset* MasterEdit::dataset() const { return list_ ? list_->dataset() : nullptr; }

// Any mode other than "F", including an empty one, counts as add.
bool MasterEdit::addMode() { return app::state().recordEditMode != QStringLiteral("F"); }

void MasterEdit::run(const std::function<void()>& f) const { kit::guarded(f, objectName()); }

void MasterEdit::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Shows from the window system, such as restoring from minimised, are spontaneous and skipped.
    // Only the first shown call fills the boxes, so typed values survive minimising.
    if (shown_ || e->spontaneous()) return;
    shown_ = true;
    run([this] { showRecord(); });
}

void MasterEdit::closeEvent(QCloseEvent* e) {
    // Only an accepted close raises the list. list_ is a QPointer, so a list that is already
    // destroyed is skipped.
    QWidget::closeEvent(e);
    // The list comes to the front again (it is enabled when this window has gone).
    if (e->isAccepted() && list_) {
        list_->raise();
        list_->activateWindow();
    }
}

// Reads a bound box: the combo box's current text or the line edit's text. Any other widget yields
// a null string.
QString boxText(const QWidget* box) {
    if (auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    if (auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    return QString();
}

// setEditText writes the combo box's text field rather than choosing an item. Widgets of any other
// kind are left untouched.
void setBoxText(QWidget* box, const QString& text) {
    if (auto* c = qobject_cast<QComboBox*>(box)) c->setEditText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
}

void MasterEdit::afterSave(const SaveResult& r, QWidget* codeBox, QWidget* nameBox, PictureBox* picture) {
    // The focus moves before the saved check, so a refused save still puts the cursor in the
    // faulty code or name box. None moves nothing.
    if (r.focus == SaveBox::Code) codeBox->setFocus();
    else if (r.focus == SaveBox::Name) nameBox->setFocus();
    if (!r.saved) return;
    // Only a saved record forgets the pending picture; a refused save keeps it for the next try.
    if (picture) picture->forget();
    Button2->setFocus();
}

void MasterEdit::beginNew(PictureBox* picture) {
    if (picture) {
        // The shown image is cleared first, then the pending choice is dropped.
        picture->showPicture(std::nullopt);
        picture->forget();
    }
    // Only the mode changes. recordKey keeps the last row's intno.
    app::state().recordEditMode = QStringLiteral("T");
}

void MasterEdit::addTitlePanel(const QString& text) {
    auto* title = new QLabel(text, this);
    title->setObjectName(QStringLiteral("Panel1"));
    title->setAlignment(Qt::AlignCenter);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    title->setFont(tf);
    // The label is placed by geometry at the window's current width, not by a layout. The window
    // therefore needs its fixed width before this call.
    title->setGeometry(0, 8, width(), 40);
}

// how selects the move: 0 first, 1 prior, 2 next, any other value last.
void MasterEdit::navigate(int how) {
    kit::db::Dataset* ds = dataset();
    // With no list, or a closed or empty dataset, nothing moves and the boxes keep their content.
    if (!ds || !ds->isOpen() || ds->isEmpty()) return;
    switch (how) {
    case 0: ds->first(); break;
    case 1: ds->prior(); break;
    case 2: ds->next(); break;
    default: ds->last(); break;
    }
    // Moving always switches to modify mode on the reached row, even from add mode. recordKey is
    // set before showRecord reads it.
    app::state().recordEditMode = QStringLiteral("F");
    app::state().recordKey = ds->fieldByName(QStringLiteral("intno")).asString();
    showRecord();
}

} // namespace masterdata
