/*
 * Builds and runs the shipping-mark window: a read-only grid of marks on the left, the front, side
 * and inner-box texts on the right with pictures for front and inner box, and save, add, delete
 * and return buttons. Marks go from the ShippingMarks object marks_ into the boxes through show(),
 * and back from the boxes through current() into marks_.save(). Picture paths are kept in front_
 * and inner_, apart from the labels that display them. Each button and grid handler except 返回 runs
 * through run(), which hands it to kit::guarded under the window's object name. As a picker,
 * app::state().pickerCaller holds the caller's code from openPicker until closeEvent.
 */
#include "masterdata/frame/Openers.h"
#include "masterdata/marks/MarkWindow.h"

#include "app/DataModule.h"
#include "app/Desktop.h"
#include "app/Openers.h"
#include "app/State.h"
#include "kit/db/Dataset.h"
#include "kit/picture/Picture.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "masterdata/frame/MasterList.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace masterdata {

namespace {
// Converts UTF-8 literals, which the Chinese captions need; fromLatin1 would garble them.
QString S(const char* s) { return QString::fromUtf8(s); }

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(S(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The accessible name carries the group's title rather than the object name.
QPlainTextEdit* memo(QWidget* parent, const char* name, const char* group) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setAccessibleName(S(group));
    return m;
}

// The fixed 200x150 size is what showMarkPicture scales a picture to.
QLabel* picture(QWidget* parent, const char* name, const char* group) {
    auto* p = new QLabel(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setAccessibleName(S(group));
    p->setFixedSize(200, 150);
    p->setFrameShape(QFrame::StyledPanel);
    p->setAlignment(Qt::AlignCenter);
    return p;
}
} // namespace

// WA_DeleteOnClose deletes the window after each close, so a later opening builds a fresh one;
// marks_ works on the same data module as dm_.
TFrmark::TFrmark(app::Tfrdm& dm, QWidget* parent) : QWidget(parent, Qt::Window), dm_(dm), marks_(dm) {
    setObjectName(QStringLiteral("TFrmark"));
    setWindowTitle(S("唛头设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(960, 620);

    auto* codeGroup = new QGroupBox(S("唛头"), this);
    Edit1 = new QLineEdit(codeGroup);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(S("唛头"));
    kit::ui::limitToColumn(Edit1, dm_.ADOCon, QStringLiteral("mark"), QStringLiteral("mark"));
    DBGrid1 = new kit::ui::DbGrid(codeGroup);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    kit::ui::GridColumn c;
    c.field = QStringLiteral("mark");
    c.caption = S("唛头");
    c.readOnly = true;
    DBGrid1->setColumns({c});
    // The grid shows dm_.AQmark, the same dataset ShippingMarks::list() returns, so clicking a row
    // moves the row that loadCurrent reads.
    DBGrid1->setDataset(dm_.AQmark);
    auto* cv = new QVBoxLayout(codeGroup);
    cv->addWidget(Edit1);
    cv->addWidget(DBGrid1, 1);

    // A group of a text with its picture and the picture's buttons 添加图形, 编辑图片, 清除图片.
    auto pictureGroup = [this](const char* title, QPlainTextEdit*& text, const char* textName, QLabel*& image,
                               const char* imageName, const char* imageCaption, std::array<QPushButton**, 3> buttons,
                               std::array<const char*, 3> buttonNames) {
        // The text spans rows 0 to 3 of column 0, and the picture spans columns 1 to 3 of row 0.
        // The three buttons sit in row 1, in the order of captions: add, edit, clear.
        auto* g = new QGroupBox(S(title), this);
        text = memo(g, textName, title);
        image = picture(g, imageName, imageCaption);
        auto* grid = new QGridLayout(g);
        grid->addWidget(text, 0, 0, 4, 1);
        grid->addWidget(image, 0, 1, 1, 3);
        const char* captions[] = {"添加图形", "编辑图片", "清除图片"};
        for (int i = 0; i < 3; ++i) {
            *buttons[i] = button(g, buttonNames[i], captions[i]);
            grid->addWidget(*buttons[i], 1, i + 1);
        }
        return g;
    };
    // The button order must match the captions, since the connections below use Button7 to add,
    // Button9 to edit and Button6 to clear.
    QGroupBox* frontGroup = pictureGroup("正唛内容", Memo2, "Memo2", Image1, "Image1", "正唛图片",
                                         {&Button7, &Button9, &Button6}, {"Button7", "Button9", "Button6"});
    auto* sideGroup = new QGroupBox(S("侧唛内容"), this);
    Memo3 = memo(sideGroup, "Memo3", "侧唛内容");
    (new QVBoxLayout(sideGroup))->addWidget(Memo3);
    QGroupBox* innerGroup = pictureGroup("内盒唛内容", Memo4, "Memo4", Image2, "Image2", "内盒唛图片",
                                         {&Button5, &Button10, &Button8}, {"Button5", "Button10", "Button8"});

    Button1 = button(this, "Button1", "保存");
    Button2 = button(this, "Button2", "添加");
    Button3 = button(this, "Button3", "删除");
    Button4 = button(this, "Button4", "返回");
    // The refusal text stays on screen at all times, in addition to the warning acceptMarkPicture
    // shows.
    Label24 = new QLabel(S("必须选择BMP或JPG图片!"), this);
    Label24->setObjectName(QStringLiteral("Label24"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label24);
    buttons->addStretch(1);
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addWidget(frontGroup, 3);
    right->addWidget(sideGroup, 2);
    right->addWidget(innerGroup, 3);
    auto* body = new QHBoxLayout;
    body->addWidget(codeGroup, 1);
    body->addLayout(right, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(body, 1);
    v->addLayout(buttons);

    // The templates fill the texts before formShow. When the table has no marks, open() returns
    // nullopt, show() changes nothing, and the templates stay.
    const ShippingMark initial = ShippingMark::initial();
    Memo2->setPlainText(initial.front);
    Memo3->setPlainText(initial.side);
    Memo4->setPlainText(initial.inner);

    // The lambda copies f and runs it through run() on each click. 返回 connects straight to close
    // and skips this wrapper.
    auto on = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] { run(f); });
    };
    on(Button1, [this] { saveClick(); });
    on(Button2, [this] { addClick(); });
    on(Button3, [this] { deleteClick(); });
    connect(Button4, &QPushButton::clicked, this, &QWidget::close);
    on(Button7, [this] { pictureClick(Side::Front); });
    on(Button9, [this] { editPicture(Side::Front); });
    on(Button6, [this] { clearPicture(Side::Front); });
    on(Button5, [this] { pictureClick(Side::Inner); });
    on(Button10, [this] { editPicture(Side::Inner); });
    on(Button8, [this] { clearPicture(Side::Inner); });
    // A single click loads the clicked mark into the boxes; a double click picks it for the
    // caller.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { run([this] { cellClick(); }); });
    connect(DBGrid1, &kit::ui::DbGrid::gridDoubleClicked, this, [this] { run([this] { select(); }); });
    Image1->installEventFilter(this);
    Image2->installEventFilter(this);
}

void TFrmark::run(const std::function<void()>& f) const { kit::guarded(f, objectName()); }

// Disconnecting the previous opener stops its destroyed signal from closing this window. The
// destroyed link is made only while pickerCaller is nonzero, which openPicker sets before it calls
// here.
void TFrmark::setOpener(QWidget* w) {
    if (opener_) disconnect(opener_, nullptr, this, nullptr);
    opener_ = w ? w->window() : nullptr;
    // A caller that goes away takes its picker with it.
    if (opener_ && app::state().pickerCaller != 0) connect(opener_, &QObject::destroyed, this, [this] { close(); });
}

// The order matters: pickerCaller must be set before setOpener, or the caller's destruction would
// not close the picker.
TFrmark* TFrmark::openPicker(app::Tfrdm& dm, QWidget* caller, int code) {
    app::state().pickerCaller = code;
    auto* w = new TFrmark(dm);
    w->setOpener(caller);
    kit::ui::openModeless(caller, w, caller ? caller->window() : nullptr);
    return w;
}

// formShow runs only on the first show this window itself triggers. Spontaneous shows from the
// window system, and any later shows, do not reload the marks.
void TFrmark::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_ || e->spontaneous()) return;
    shown_ = true;
    run([this] { formShow(); });
}

// open() reruns the query and loads the first mark; with an empty table it switches to add mode.
void TFrmark::formShow() {
    show(marks_.open());
    Edit1->setFocus();
}

// A nullopt leaves every box and both paths as they were.
void TFrmark::show(const std::optional<ShippingMark>& m) {
    if (!m) return;
    Edit1->setText(m->code);
    Memo2->setPlainText(m->front);
    Memo3->setPlainText(m->side);
    Memo4->setPlainText(m->inner);
    front_ = m->frontPicture;
    inner_ = m->innerPicture;
    showPicture(Side::Front, front_);
    showPicture(Side::Inner, inner_);
}

void TFrmark::showPicture(Side side, const QString& path) { showMarkPicture(side == Side::Front ? Image1 : Image2, path); }

// The code is taken untrimmed here; ShippingMarks::save trims it and the two paths.
ShippingMark TFrmark::current() const {
    ShippingMark m;
    m.code = Edit1->text();
    m.front = Memo2->toPlainText();
    m.side = Memo3->toPlainText();
    m.inner = Memo4->toPlainText();
    m.frontPicture = front_;
    m.innerPicture = inner_;
    return m;
}

void TFrmark::cellClick() { show(marks_.loadCurrent()); }

void TFrmark::saveClick() { marks_.save(current()); }

// startNew switches to add mode, so the next 保存 inserts a row instead of overwriting the loaded
// one.
void TFrmark::addClick() {
    // The side and inner-box texts stay as the new mark's template.
    Edit1->clear();
    Memo2->clear();
    ShippingMarks::startNew();
    clearPicture(Side::Front);
    clearPicture(Side::Inner);
    Edit1->setFocus();
}

// Nothing happens when the list is closed or empty. Otherwise removeLoaded deletes the loaded mark
// and returns the mark now current, if any.
void TFrmark::deleteClick() {
    if (!marks_.list().isOpen() || marks_.list().isEmpty()) return;
    std::optional<ShippingMark> next = marks_.removeLoaded();
    if (next) {
        show(next);
        return;
    }
    // No mark left: every box and path empty.
    Edit1->clear();
    Memo2->clear();
    Memo3->clear();
    Memo4->clear();
    clearPicture(Side::Front);
    clearPicture(Side::Inner);
}

// A pickerCaller of 0 means the window was not opened as a picker, and a double click does
// nothing. Only codes 11 and 25 receive the code in their Edit19 box, and only while the opener is
// visible. Any other nonzero code just closes the window.
void TFrmark::select() {
    const int code = app::state().pickerCaller;
    if (code == 0) return;
    if (isMarkCaller(code) && opener_ && !opener_->isHidden())
        writeToBox(opener_, QStringLiteral("Edit19"), marks_.currentCode());
    close();
}

// A refused file leaves the old path and picture in place.
bool TFrmark::choosePicture(Side side, const QString& file) {
    if (!acceptMarkPicture(file)) return false;
    (side == Side::Front ? front_ : inner_) = file;
    showPicture(side, file);
    return true;
}

// Cancelling the dialog changes nothing.
void TFrmark::pictureClick(Side side) {
    if (std::optional<QString> file = askMarkPicture()) choosePicture(side, *file);
}

// Clearing empties the path as well as the label, so the next 保存 writes an empty path.
void TFrmark::clearPicture(Side side) {
    (side == Side::Front ? front_ : inner_).clear();
    (side == Side::Front ? Image1 : Image2)->clear();
}

// The stored path is passed as it is, and may be empty.
void TFrmark::editPicture(Side side) { editMarkPicture(side == Side::Front ? front_ : inner_); }

// Returning true consumes the double click on either picture.
bool TFrmark::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && (o == Image1 || o == Image2)) {
        const Side side = o == Image1 ? Side::Front : Side::Inner;
        run([this, side] { editPicture(side); });
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// A refused close changes nothing. Otherwise the grid is detached before AQmark closes, and AQcom
// is closed too. pickerCaller goes back to 0 only for the codes 11 and 25.
void TFrmark::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted()) return;
    // A picker's caller is enabled again by the opener link; the code goes back to 0.
    if (isMarkCaller(app::state().pickerCaller)) app::state().pickerCaller = 0;
    DBGrid1->setDataset(nullptr);
    dm_.AQmark->close();
    dm_.AQcom->close();
}

// An empty path, a missing file, or a failed or null load all clear the label. Otherwise the image
// is scaled to the label's size, keeping its aspect ratio.
void showMarkPicture(QLabel* box, const QString& path) {
    std::optional<QImage> img;
    // A picture file that no longer exists is simply not shown; its path stays.
    if (!path.isEmpty() && QFileInfo(path).isFile()) img = kit::loadPicture(path);
    if (!img || img->isNull()) {
        box->clear();
        return;
    }
    box->setPixmap(QPixmap::fromImage(*img).scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// An empty answer counts the same as a cancelled dialog.
std::optional<QString> askMarkPicture() {
    std::optional<QString> file =
        kit::ui::prompter().openFile(S("添加图形"), QString(), QStringLiteral("*.bmp;*.jpg (*.bmp *.jpg);;*.* (*)"));
    if (!file || file->isEmpty()) return std::nullopt;
    return file;
}

bool acceptMarkPicture(const QString& file) {
    if (ShippingMarks::acceptsPicture(file)) return true;
    kit::ui::warning(ShippingMarks::pictureRefusal());
    return false;
}

// When no editor takes the path, an empty path gets the message naming the editors to install. A
// non-empty path gets "图片无法打开" followed by the path.
void editMarkPicture(const QString& path) {
    // The path goes to the editor as one argument: no shell reads it.
    if (app::desktop::editPicture(path)) return;
    kit::ui::warning(path.isEmpty() ? S("没有找到图片编辑程序,请安装 kolourpaint、pinta、mtpaint、drawing 或 gimp 中的一个。")
                                    : S("图片无法打开: ") + path);
}

void registerMarkWindows() {
    registerOpener<TFrmark>(QStringLiteral("TFrmark"));
}

namespace {
// A function-local static, built on first use and shared by setMarkFontChooser and chooseMarkFont.
MarkFontChooser& markFontChooser() {
    static MarkFontChooser c;
    return c;
}
} // namespace

void setMarkFontChooser(MarkFontChooser chooser) { markFontChooser() = std::move(chooser); }

// A chooser that has been set replaces the dialog. A nullopt answer, or OK not pressed in the
// dialog, leaves the font unchanged.
void chooseMarkFont(QPlainTextEdit* text) {
    std::optional<QFont> f;
    if (markFontChooser()) {
        f = markFontChooser()(text->font(), text->window());
    } else {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, text->font(), text->window(), S("字体"));
        if (ok) f = chosen;
    }
    if (f) text->setFont(*f);
}

} // namespace masterdata
