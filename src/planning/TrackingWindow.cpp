/*
 * TFrplandetail2 is the tracking-sheet window of one production order. The constructor loads
 * SheetData and throws when the order or line is gone; build creates the widgets, and the first
 * show fills them. Changing the mark code reloads the three mark texts and both picture paths from
 * the shipping-mark master data. The paths live in front_ and inner_, not in the picture labels.
 * The print buttons copy the current boxes, memos, fonts and paths into a SheetPrint and preview
 * it. 返回 parses the delivery date, saves the header values, refreshes AQplanlist and closes the
 * window, which then deletes itself.
 */
#include "planning/TrackingWindow.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/db/Formats.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"
#include "masterdata/marks/MarkWindow.h"
#include "masterdata/reports/PreviewHook.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace planning {

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Rounds to a whole number, e.g. 12.6 gives "13".
QString whole(double v) { return QString::number(v, 'f', 0); }

// No date gives an empty box.
QString dateText(const std::optional<QDate>& d) { return d ? kit::db::Formats::formatDate(*d) : QString(); }

} // namespace

// The chooser is kept by masterdata, so every mark text that chooseMarkFont serves uses it too.
void TFrplandetail2::setFontChooser(FontChooser chooser) { masterdata::setMarkFontChooser(std::move(chooser)); }

TFrplandetail2::TFrplandetail2(app::Tfrdm& dm, const QString& orderNo, const QString& lineNo, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowCloseButtonHint), dm_(dm), sheets_(dm.ADOCon) {
    std::optional<SheetData> d = sheets_.load(orderNo, lineNo);
    // Thrown before any widget exists; openTrackingSheet then opens nothing.
    if (!d) throw kit::Error(u("查无此生产单: ") + lineNo);
    data_ = *d;
    setObjectName(QStringLiteral("TFrplandetail2"));
    // close() in Button3Click therefore destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("生产跟踪单"));
    build();
}

void TFrplandetail2::build() {
    auto* root = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto push = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(u(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    Button15 = push("Button15", "打印定单");
    Button2 = push("Button2", "打印生产单");
    Button3 = push("Button3", "返回");
    buttons->addWidget(Button15);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    root->addLayout(buttons);

    // The order, the production order and its product.
    auto* grid = new QGridLayout;
    // Each label and its box take grid columns col × 2 and col × 2 + 1; the buddy lets the label's
    // mnemonic focus the box.
    auto box = [&](const char* name, const char* caption, int row, int col, bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        auto* l = new QLabel(u(caption), this);
        l->setBuddy(e);
        grid->addWidget(l, row, col * 2);
        grid->addWidget(e, row, col * 2 + 1);
        return e;
    };
    Edit18 = box("Edit18", "订货单号", 0, 0);
    Edit1 = box("Edit1", "自定单号", 0, 1, true);
    Edit2 = box("Edit2", "客户名", 0, 2);
    Edit2->setToolTip(u("双击进入客户表"));
    Edit3 = box("Edit3", "订货日期", 0, 3);
    Edit4 = box("Edit4", "出货日期", 1, 0);
    Edit5 = box("Edit5", "生产单号", 1, 1, true);
    Edit6 = box("Edit6", "货号", 1, 2, true);
    Edit7 = box("Edit7", "品名", 1, 3);
    Edit8 = box("Edit8", "包装方式", 2, 0);
    Edit9 = box("Edit9", "规格", 2, 1);
    Edit10 = box("Edit10", "件数", 2, 2);
    Edit11 = box("Edit11", "数量/件", 2, 3);
    Edit12 = box("Edit12", "总数量", 3, 0);
    Edit13 = box("Edit13", "内盒", 3, 1);
    Edit14 = box("Edit14", "打数", 3, 2);
    Edit15 = box("Edit15", "毛重", 3, 3);
    Edit16 = box("Edit16", "净重", 4, 0);
    Edit17 = box("Edit17", "负责人", 4, 1);
    Edit19 = box("Edit19", "唛头", 4, 2);
    Edit19->setToolTip(u("双击进入唛头设置选取唛头"));
    // The mark code box takes at most 16 characters.
    Edit19->setMaxLength(16);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setAccessibleName(u("选取唛头"));
    // Column 6 is right of Edit19, which takes grid columns 4 and 5.
    grid->addWidget(SpeedButton1, 4, 6);
    root->addLayout(grid);

    auto memo = [this](const char* name) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(name));
        // Tab moves focus instead of inserting a tab character into the mark texts.
        m->setTabChangesFocus(true);
        return m;
    };
    Memo1 = memo("Memo1");
    auto* remarkRow = new QHBoxLayout;
    auto* remarkLabel = new QLabel(u("备 注"), this);
    remarkLabel->setBuddy(Memo1);
    Memo1->setMaximumHeight(70);
    remarkRow->addWidget(remarkLabel);
    remarkRow->addWidget(Memo1, 1);
    root->addLayout(remarkRow);

    // The marks: front with its picture, side with the second text, inner box with its picture.
    auto* marks = new QGridLayout;
    Memo2 = memo("Memo2");
    Memo3 = memo("Memo3");
    Memo4 = memo("Memo4");
    Memo5 = memo("Memo5");
    Memo5->setAccessibleName(u("侧唛第二行"));
    Button8 = push("Button8", "设置字体");
    Button9 = push("Button9", "设置字体");
    Button10 = push("Button10", "设置字体");
    auto markBox = [&](const char* caption, QPlainTextEdit* m, QPushButton* font, int col) {
        auto* l = new QLabel(u(caption), this);
        l->setBuddy(m);
        auto* head = new QHBoxLayout;
        head->addWidget(l);
        head->addStretch(1);
        head->addWidget(font);
        marks->addLayout(head, 0, col);
        marks->addWidget(m, 1, col);
    };
    markBox("正唛", Memo2, Button8, 0);
    markBox("侧唛", Memo3, Button9, 1);
    markBox("内盒唛", Memo4, Button10, 2);
    // The second side text sits under 侧唛 in the same column.
    marks->addWidget(Memo5, 2, 1);
    Memo5->setMaximumHeight(60);

    auto picture = [&](const char* name, int col) {
        auto* img = new QLabel(this);
        img->setObjectName(QString::fromLatin1(name));
        img->setFrameShape(QFrame::StyledPanel);
        img->setMinimumSize(180, 120);
        img->setAlignment(Qt::AlignCenter);
        img->installEventFilter(this);
        marks->addWidget(img, 3, col);
        return img;
    };
    Image1 = picture("Image1", 0);
    Image2 = picture("Image2", 2);
    Button7 = push("Button7", "添加图形");
    Button5 = push("Button5", "清除图片");
    Button13 = push("Button13", "编辑图片");
    Button11 = push("Button11", "添加图形");
    Button12 = push("Button12", "清除图片");
    Button14 = push("Button14", "编辑图片");
    auto row = [&](QPushButton* a, QPushButton* b, QPushButton* c, int col) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        h->addWidget(c);
        marks->addLayout(h, 4, col);
    };
    row(Button7, Button5, Button13, 0);
    row(Button11, Button12, Button14, 2);
    root->addLayout(marks, 1);

    Label25 = new QLabel(u("说明：1.双击唛头输入框可进入唛头资料选择已设置好的唛头相应的正、侧、内盒唛；     2.添加的图形要求是BMP格式。"),
                         this);
    Label25->setObjectName(QStringLiteral("Label25"));
    Label25->setWordWrap(true);
    root->addWidget(Label25);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(u("字体设置"));
    N1->setObjectName(QStringLiteral("N1"));
    Memo2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The front mark's font is reached through the context menu, whose one action chooses Memo2's
    // font.
    connect(Memo2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PopupMenu1->popup(Memo2->mapToGlobal(at)); });
    connect(N1, &QAction::triggered, this, [this] { chooseFont(Memo2); });
    connect(Button9, &QPushButton::clicked, this, [this] { chooseFont(Memo3); });
    connect(Button10, &QPushButton::clicked, this, [this] { chooseFont(Memo4); });
    // textChanged fires on programmatic setText as well, so FormShow's setText also loads the
    // mark.
    connect(Edit19, &QLineEdit::textChanged, this, &TFrplandetail2::Edit19Change);
    // Enter in the mark code moves on to the remark.
    connect(Edit19, &QLineEdit::returnPressed, this, [this] { Memo1->setFocus(); });
    Edit19->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrplandetail2::markPickerClick);
    connect(Button7, &QPushButton::clicked, this, [this] { addPicture(Side::Front); });
    connect(Button11, &QPushButton::clicked, this, [this] { addPicture(Side::Inner); });
    connect(Button5, &QPushButton::clicked, this, [this] { clearPicture(Side::Front); });
    connect(Button12, &QPushButton::clicked, this, [this] { clearPicture(Side::Inner); });
    connect(Button13, &QPushButton::clicked, this, [this] { editPicture(Side::Front); });
    connect(Button14, &QPushButton::clicked, this, [this] { editPicture(Side::Inner); });
    connect(Button15, &QPushButton::clicked, this, &TFrplandetail2::Button15Click);
    connect(Button2, &QPushButton::clicked, this, &TFrplandetail2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFrplandetail2::Button3Click);
    resize(980, 720);
}

void TFrplandetail2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // shown_ makes FormShow run only on the first show, so showing the window again keeps unsaved
    // edits.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TFrplandetail2::FormShow() {
    const SheetData& d = data_;
    Edit18->setText(d.orderNo);
    Edit1->setText(d.ownNo);
    Edit2->setText(d.customerName);
    Edit3->setText(dateText(d.billdate));
    Edit4->setText(dateText(d.outdate));
    Edit5->setText(d.lineNo);
    Edit6->setText(d.sphh);
    Edit7->setText(d.spmc);
    Edit8->setText(d.spbzxh);
    Edit9->setText(d.sizeText());
    Edit10->setText(whole(d.js));
    Edit11->setText(whole(d.sl_j));
    Edit12->setText(whole(d.sl));
    Edit13->setText(kit::db::Formats::plainNumber(d.spnh));
    Edit14->setText(kit::db::Formats::plainNumber(d.spds));
    Edit15->setText(d.grossText());
    Edit16->setText(d.netText());
    Edit17->setText(d.employee);
    // The stored mark code loads its defaults; the order's own texts and pictures win.
    Edit19->setText(d.marks.mark);
    Memo1->setPlainText(d.marks.remark1);
    Memo2->setPlainText(d.marks.rmark);
    Memo3->setPlainText(d.marks.lmark);
    Memo4->setPlainText(d.marks.nmark);
    Memo5->setPlainText(d.marks.rmark5);
    // These overwrite the paths Edit19Change just set from the mark code; Memo1 and Memo5 are
    // never touched by mark loading.
    front_ = d.marks.rpicpath;
    inner_ = d.marks.npicpath;
    showPicture(Side::Front);
    showPicture(Side::Inner);
    Memo1->setFocus();
}

void TFrplandetail2::Edit19Change() {
    // An unknown or empty code finds nothing, which clears the three mark texts and both pictures.
    // It runs on every keystroke.
    const std::optional<masterdata::ShippingMark> m = masterdata::ShippingMarks::find(dm_.ADOCon, Edit19->text());
    Memo2->setPlainText(m ? m->front : QString());
    Memo3->setPlainText(m ? m->side : QString());
    Memo4->setPlainText(m ? m->inner : QString());
    front_ = m ? m->frontPicture : QString();
    inner_ = m ? m->innerPicture : QString();
    showPicture(Side::Front);
    showPicture(Side::Inner);
}

void TFrplandetail2::markPickerClick() {
    // The mark list writes the chosen code into Edit19, which loads the mark.
    masterdata::TFrmark::openPicker(dm_, this, 11);
}

void TFrplandetail2::showPicture(Side side) { masterdata::showMarkPicture(side == Side::Front ? Image1 : Image2, picturePath(side)); }

void TFrplandetail2::addPicture(Side side) {
    // A cancelled dialog changes nothing.
    if (std::optional<QString> file = masterdata::askMarkPicture()) choosePicture(side, *file);
}

bool TFrplandetail2::choosePicture(Side side, const QString& file) {
    if (!masterdata::acceptMarkPicture(file)) return false;
    (side == Side::Front ? front_ : inner_) = file;
    showPicture(side);
    return true;
}

// Clears both the path and the shown image. Prints then show no picture, and 返回 saves an empty
// path.
void TFrplandetail2::clearPicture(Side side) {
    (side == Side::Front ? front_ : inner_).clear();
    (side == Side::Front ? Image1 : Image2)->clear();
}

void TFrplandetail2::editPicture(Side side) { masterdata::editMarkPicture(picturePath(side)); }

void TFrplandetail2::chooseFont(QPlainTextEdit* memo) { masterdata::chooseMarkFont(memo); }

// Takes the boxes as currently shown, not data_, so unsaved edits print. Each memo's own font
// travels with its text.
SheetPrint TFrplandetail2::printInput() const {
    SheetPrint p;
    p.code = Edit6->text();
    p.name = Edit7->text();
    p.packing = Edit8->text();
    p.inner = Edit13->text();
    p.size = Edit9->text();
    p.gross = Edit15->text();
    p.net = Edit16->text();
    p.remark = {Memo1->toPlainText(), Memo1->font()};
    p.front = {Memo2->toPlainText(), Memo2->font()};
    p.side = {Memo3->toPlainText(), Memo3->font()};
    p.side2 = {Memo5->toPlainText(), Memo5->font()};
    p.innerMark = {Memo4->toPlainText(), Memo4->font()};
    p.frontPicture = front_;
    p.innerPicture = inner_;
    return p;
}

void TFrplandetail2::Button15Click() {
    // The order sheet's data come from the data module's datasets as they currently stand, not
    // from this window's rows.
    auto r = orderSheetReport(dm_, printInput());
    masterdata::reports::showPreview(*r, this);
}

void TFrplandetail2::Button2Click() {
    auto r = productionOrderReport(dm_, printInput());
    masterdata::reports::showPreview(*r, this);
}

void TFrplandetail2::Button3Click() {
    SheetMarks m;
    // A blank date saves no delivery date. An unparsable one throws before anything is saved, so
    // the window stays open.
    const QString date = Edit4->text().trimmed();
    if (!date.isEmpty()) {
        m.outdate = kit::db::Formats::parseDate(date);
        if (!m.outdate) throw kit::ConvertError(QStringLiteral("'%1' 不是有效的日期").arg(Edit4->text()));
    }
    m.mark = Edit19->text();
    m.remark1 = Memo1->toPlainText();
    m.rmark = Memo2->toPlainText();
    m.rmark5 = Memo5->toPlainText();
    m.lmark = Memo3->toPlainText();
    m.nmark = Memo4->toPlainText();
    // Paths are trimmed before saving, matching what load trims.
    m.rpicpath = front_.trimmed();
    m.npicpath = inner_.trimmed();
    sheets_.save(data_.orderNo, m);
    // The order windows show the header as it now stands.
    if (dm_.AQplanlist->isOpen()) dm_.AQplanlist->refresh();
    close();
}

bool TFrplandetail2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Edit19) {
            // Runs the picker under kit::guarded with the window's object name. Returning true
            // consumes the double-click, so the line edit does not also select a word.
            kit::guarded([this] { markPickerClick(); }, objectName());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void openTrackingSheet(app::Tfrdm& dm, QWidget* opener, const QString& orderNo, const QString& lineNo) {
    // openModal takes the new window; an exception from the constructor reaches the caller before
    // anything is shown.
    kit::ui::openModal(opener, new TFrplandetail2(dm, orderNo, lineNo));
}

} // namespace planning
