/*
 * Builds the carton order and carton receipt forms on top of the single-record form. The order
 * form adds a mark-code box, three mark texts plus a second front line, two pictures found by path
 * (entry form) and two pictures stored as bytes (viewer, or entry form once one is added). Typing
 * or picking a mark code fills the texts and paths. 添加图形 holds a BMP's bytes in memory until
 * keptValues hands them to the next save, while 清除图片 saves the emptied column at once. The receipt
 * form turns Enter in Edit6 into receiveAgainst and copies the returned order line into its boxes.
 */
#include "purchasing/CartonForms.h"

#include "app/DataModule.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Formats.h"
#include "kit/picture/Picture.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/BoxWidth.h"
#include "kit/ui/Prompts.h"
#include "masterdata/marks/MarkWindow.h"
#include "masterdata/marks/ShippingMarks.h"
#include "masterdata/reports/PreviewHook.h"
#include "purchasing/CartonFamilies.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace purchasing {

using namespace documents;

namespace {
// Captions and messages are UTF-8 literals with Chinese text; object names stay ASCII and go
// through fromLatin1.
QString S(const char* s) { return QString::fromUtf8(s); }

// Auto-default is off, so the button is not made the default button that Enter presses; Enter in
// the boxes is left to the form, as boxEnter needs.
QPushButton* push(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(S(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// showStored scales pictures to the label's current size, so the 180×90 minimum is the smallest a
// picture is drawn.
QLabel* pictureBox(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumSize(180, 90);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Builds the pattern "0." followed by `decimals` zeros, for example decimals 2 gives "0.00", so
// 12.5 is shown as "12.50".
QString whole(double v, int decimals) {
    return kit::db::Formats::formatFloat(QStringLiteral("0.") + QString(decimals, QLatin1Char('0')), v);
}
} // namespace

// ---------------------------------------------------------------- carton order

CartonOrderForm::CartonOrderForm(app::Tfrdm& dm, const Family& family, bool viewer, QWidget* parent)
    : RecordForm(dm, family, viewer, parent) {
    resize(980, 760);
    // The mark box beside the remark.
    Edit19 = new QLineEdit(this);
    Edit19->setObjectName(QStringLiteral("Edit19"));
    Edit19->setToolTip(S("双击进入唛头设置选取唛头"));
    Edit19->setReadOnly(viewer);
    kit::ui::limitToColumn(Edit19, dm.ADOCon, QStringLiteral("mark"), QStringLiteral("mark"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setAccessibleName(S("选取唛头"));
    auto* markLabel = new QLabel(S("唛头"), this);
    markLabel->setBuddy(Edit19);
    auto* markRow = new QHBoxLayout;
    markRow->addWidget(Edit19, 1);
    markRow->addWidget(SpeedButton1);
    grid()->addWidget(markLabel, 4, 6, Qt::AlignRight);
    grid()->addLayout(markRow, 4, 7);

    // The marks: front (its second text, path picture and stored picture), side, inner box.
    auto* marks = new QGridLayout;
    Button8 = push(this, "Button8", "设置字体");
    Button9 = push(this, "Button9", "设置字体");
    Button10 = push(this, "Button10", "设置字体");
    const char* names[] = {"Memo2", "Memo3", "Memo4"};
    QPushButton* fonts[] = {Button8, Button9, Button10};
    // names[i] and fonts[i] must stay paired by column: 0 is the front, 1 the side and 2 the inner
    // box. Each column gets a header row (label, stretch, font button) in row 0 and its text from
    // row 1 down.
    for (int i = 0; i < 3; ++i) {
        QPlainTextEdit* m = memo(QString::fromLatin1(names[i]));
        auto* head = new QHBoxLayout;
        head->addWidget(labelOf(m));
        head->addStretch(1);
        head->addWidget(fonts[i]);
        marks->addLayout(head, 0, i);
        // The side text has no pictures under it: it runs down the whole column.
        marks->addWidget(m, 1, i, i == 1 ? 5 : 1, 1);
    }
    // The second front line sits in row 2 under the front text and is kept to 50 pixels high.
    QPlainTextEdit* second = memo(QStringLiteral("Memo5"));
    second->setAccessibleName(S("正唛第二行"));
    second->setMaximumHeight(50);
    marks->addWidget(second, 2, 0);
    Image1 = pictureBox(this, "Image1");
    Image2 = pictureBox(this, "Image2");
    DBImage1 = pictureBox(this, "DBImage1");
    DBImage2 = pictureBox(this, "DBImage2");
    DBImage1->setToolTip(S("右击显示功能菜单"));
    DBImage2->setToolTip(S("右击显示功能菜单"));
    // Pictures sit in columns 0 and 2 only, because column 1 is filled by the side text down to
    // row 5: path pictures in row 3, stored pictures in row 4.
    marks->addWidget(Image1, 3, 0);
    marks->addWidget(Image2, 3, 2);
    marks->addWidget(DBImage1, 4, 0);
    marks->addWidget(DBImage2, 4, 2);
    Button7 = push(this, "Button7", "添加图形");
    Button5 = push(this, "Button5", "清除图片");
    Button11 = push(this, "Button11", "添加图形");
    Button12 = push(this, "Button12", "清除图片");
    // Puts an add/clear button pair in row 5 under the given column.
    auto pair = [&](QPushButton* a, QPushButton* b, int col) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        marks->addLayout(h, 5, col);
    };
    pair(Button7, Button5, 0);
    pair(Button11, Button12, 2);
    body()->addLayout(marks, 1);

    // The remark prints in 宋体, the mark texts in Arial, 12 points each, until a font is chosen.
    memo(QStringLiteral("Memo1"))->setFont(QFont(S("宋体"), 12));
    for (const char* m : {"Memo2", "Memo3", "Memo4", "Memo5"}) memo(QString::fromLatin1(m))->setFont(QFont(QStringLiteral("Arial"), 12));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(S("字体设置"));
    N1->setObjectName(QStringLiteral("N1"));
    // The same menu serves the front text and both stored pictures, and N1 always sets the front
    // text's font, whichever of them opened the menu.
    for (QWidget* w : {static_cast<QWidget*>(memo(QStringLiteral("Memo2"))), static_cast<QWidget*>(DBImage1),
                       static_cast<QWidget*>(DBImage2)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
    }
    connect(N1, &QAction::triggered, this, [this] { masterdata::chooseMarkFont(memo(QStringLiteral("Memo2"))); });
    connect(Button9, &QPushButton::clicked, this, [this] { masterdata::chooseMarkFont(memo(QStringLiteral("Memo3"))); });
    connect(Button10, &QPushButton::clicked, this, [this] { masterdata::chooseMarkFont(memo(QStringLiteral("Memo4"))); });
    // Picture and mark actions run through command, while font choices and focus moves are called
    // directly.
    connect(Button7, &QPushButton::clicked, this, [this] { command([this] { addPicture(Side::Front); }); });
    connect(Button11, &QPushButton::clicked, this, [this] { command([this] { addPicture(Side::Inner); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { command([this] { clearPicture(Side::Front); }); });
    connect(Button12, &QPushButton::clicked, this, [this] { command([this] { clearPicture(Side::Inner); }); });
    // Every keystroke reloads the mark, so a partial code that names no mark empties the three
    // texts and both paths.
    connect(Edit19, &QLineEdit::textChanged, this, [this] { command([this] { Edit19Change(); }); });
    connect(Edit19, &QLineEdit::returnPressed, this, [this] { memo(QStringLiteral("Memo1"))->setFocus(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &CartonOrderForm::markPicker);
    // Lets eventFilter catch a double click on Edit19 and open the mark picker.
    Edit19->installEventFilter(this);

    // The stored pictures show in the viewer; in the entry form once one is added. The viewer
    // reads no picture file.
    DBImage1->setVisible(viewer);
    DBImage2->setVisible(viewer);
    Image1->setVisible(!viewer);
    Image2->setVisible(!viewer);
}

// Reads the paths and the stored bytes of the current record's line in one call. The viewer shows
// only the stored bytes; the entry form shows only the path pictures.
void CartonOrderForm::showDocument() {
    const QVariantMap l = service().lineValues(key(), {QStringLiteral("rpicpath"), QStringLiteral("npicpath"),
                                                       QStringLiteral("rpic"), QStringLiteral("npic")});
    if (isViewer()) {
        showStored(Side::Front, l.value(QStringLiteral("rpic")).toByteArray());
        showStored(Side::Inner, l.value(QStringLiteral("npic")).toByteArray());
        return;
    }
    // Paths are trimmed here and again in keptValues, since a path with trailing spaces would fail
    // the isFile check.
    front_ = l.value(QStringLiteral("rpicpath")).toString().trimmed();
    inner_ = l.value(QStringLiteral("npicpath")).toString().trimmed();
    showPathPicture(Side::Front);
    showPathPicture(Side::Inner);
}

void CartonOrderForm::showPathPicture(Side side) {
    // A path whose file does not exist leaves the picture on the screen as it was.
    const QString path = picturePath(side);
    if (!path.isEmpty() && QFileInfo(path).isFile()) masterdata::showMarkPicture(side == Side::Front ? Image1 : Image2, path);
}

void CartonOrderForm::showStored(Side side, const QByteArray& data) {
    QLabel* box = side == Side::Front ? DBImage1 : DBImage2;
    // Empty bytes are not decoded at all; bytes that do not decode leave the box cleared.
    std::optional<QImage> img = data.isEmpty() ? std::nullopt : kit::decodePicture(data);
    if (!img || img->isNull()) {
        box->clear();
        return;
    }
    // Scaled with kept aspect: a 360×90 picture in a 180×90 box is drawn at 180×45.
    box->setPixmap(QPixmap::fromImage(*img).scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CartonOrderForm::Edit19Change() {
    const std::optional<masterdata::ShippingMark> m = masterdata::ShippingMarks::find(dm().ADOCon, Edit19->text());
    // Memo5, the second front line, is not touched by a mark change and keeps what was typed.
    memo(QStringLiteral("Memo2"))->setPlainText(m ? m->front : QString());
    memo(QStringLiteral("Memo3"))->setPlainText(m ? m->side : QString());
    memo(QStringLiteral("Memo4"))->setPlainText(m ? m->inner : QString());
    front_ = m ? m->frontPicture : QString();
    inner_ = m ? m->innerPicture : QString();
    showPathPicture(Side::Front);
    showPathPicture(Side::Inner);
}

void CartonOrderForm::markPicker() {
    // Returns before command, so neither "…" nor a double click opens the picker in the viewer.
    if (isViewer()) return;
    // The mark list writes the chosen code into Edit19, which loads the mark.
    command([this] { masterdata::TFrmark::openPicker(dm(), this, family().partner.caller); });
}

void CartonOrderForm::addPicture(Side side) {
    // A cancelled dialog changes nothing.
    std::optional<QString> file = kit::ui::prompter().openFile(S("添加图形"), QString(), QStringLiteral("*.bmp (*.bmp)"));
    // An empty file name is treated like a cancel.
    if (file && !file->isEmpty()) choosePicture(side, *file);
}

bool CartonOrderForm::choosePicture(Side side, const QString& file) {
    // Only the last three characters count, upper-cased: "a.bmp" passes, "a.jpeg" gives
    // "PEG不是BMP图片" and returns false without throwing.
    const QString ext = file.trimmed().right(3).toUpper();
    if (ext != QLatin1String("BMP")) {
        kit::ui::warning(ext + S("不是BMP图片"));
        return false;
    }
    QFile f(file.trimmed());
    // Both failures throw before the pending picture is replaced, so an earlier choice stays in
    // place.
    if (!f.open(QIODevice::ReadOnly)) throw kit::FileOpenError(S("图片无法打开: ") + file);
    const QByteArray data = f.readAll();
    QString error;
    if (!kit::decodePicture(data, &error)) throw kit::Error(S("图片无法打开: ") + file + QStringLiteral(" (") + error + QLatin1Char(')'));
    (side == Side::Front ? frontChosen_ : innerChosen_) = data;
    QLabel* box = side == Side::Front ? DBImage1 : DBImage2;
    box->show();
    showStored(side, data);
    return true;
}

void CartonOrderForm::clearPicture(Side side) {
    (side == Side::Front ? frontChosen_ : innerChosen_).reset();
    // The column is written as a null value at once, with the viewer flag passed on, so clearing
    // also works in the posted viewer.
    service().saveRecord(key(), {}, {{side == Side::Front ? QStringLiteral("rpic") : QStringLiteral("npic"), QVariant()}}, isViewer());
    (side == Side::Front ? DBImage1 : DBImage2)->clear();
}

void CartonOrderForm::keptValues(Values& line) const {
    // Paths are written only from the entry form, since only showDocument's entry branch loads
    // them. Chosen bytes are written in either mode.
    if (!isViewer()) {
        line.append({QStringLiteral("rpicpath"), front_.trimmed()});
        line.append({QStringLiteral("npicpath"), inner_.trimmed()});
    }
    if (frontChosen_) line.append({QStringLiteral("rpic"), *frontChosen_});
    if (innerChosen_) line.append({QStringLiteral("npic"), *innerChosen_});
}

CartonOrderPrint CartonOrderForm::printInput() const {
    CartonOrderPrint p;
    // The outer size joins Edit9, Edit14 and Edit15 with '*': "50", "40" and "30" give "50*40*30".
    p.outerSize = edit(QStringLiteral("Edit9"))->text().trimmed() + QLatin1Char('*') + edit(QStringLiteral("Edit14"))->text().trimmed() +
                  QLatin1Char('*') + edit(QStringLiteral("Edit15"))->text().trimmed();
    auto text = [this](const char* name) {
        QPlainTextEdit* m = memo(QString::fromLatin1(name));
        // Each text goes to the print with the font it currently has on the form.
        return PrintedText{m->toPlainText(), m->font()};
    };
    p.remark = text("Memo1");
    p.front = text("Memo2");
    p.second = text("Memo5");
    p.side = text("Memo3");
    p.inner = text("Memo4");
    // The viewer prints no pictures.
    if (!isViewer()) {
        p.frontPicture = front_;
        p.innerPicture = inner_;
    }
    return p;
}

void CartonOrderForm::print() {
    // The order report is built for this record's key from the form's current input, not only from
    // saved values.
    CartonReport r = cartonOrderReport(dm(), key(), printInput());
    masterdata::reports::showPreview(*r.report, this);
}

bool CartonOrderForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit19 && e->type() == QEvent::MouseButtonDblClick) {
        markPicker();
        // Returning true keeps the double click from reaching the line edit.
        return true;
    }
    return RecordForm::eventFilter(o, e);
}

// ---------------------------------------------------------------- carton receipt

CartonReceiptForm::CartonReceiptForm(app::Tfrdm& dm, const Family& family, bool viewer, QWidget* parent)
    : RecordForm(dm, family, viewer, parent) {
    resize(900, 420);
}

bool CartonReceiptForm::boxEnter(QWidget* box) {
    // Only Enter in Edit6 on the entry form is taken; returning false leaves every other box to
    // the base form.
    if (isViewer() || box != edit(QStringLiteral("Edit6"))) return false;
    command([this] { receiveOrder(); });
    return true;
}

void CartonReceiptForm::receiveOrder() {
    QLineEdit* order = edit(QStringLiteral("Edit6"));
    OrderCopy c;
    try {
        c = receiveAgainst(dm().ADOCon, key(), order->text());
    } catch (const Refusal&) {
        // On a refusal the order number is selected for retyping and the refusal is rethrown. The
        // other boxes are left as they were.
        order->selectAll();
        throw;
    }
    // An invalid date, for an order with no post date, leaves the date box empty.
    edit(QStringLiteral("MaskEdit1"))->setText(c.billdate.isValid() ? kit::db::Formats::formatDate(c.billdate) : QString());
    edit(QStringLiteral("Edit5"))->setText(c.sphh);
    edit(QStringLiteral("Edit10"))->setText(whole(c.dj_n, 2));
    // Edit11 and Edit13 both take the order quantity, shown without decimals; price and amount
    // show two.
    edit(QStringLiteral("Edit11"))->setText(whole(c.sl, 0));
    edit(QStringLiteral("Edit13"))->setText(whole(c.sl, 0));
    edit(QStringLiteral("Edit12"))->setText(whole(c.amount, 2));
    memo(QStringLiteral("Memo1"))->setPlainText(c.remark);
    edit(QStringLiteral("Edit1"))->setFocus();
}

void CartonReceiptForm::print() {
    // The receipt print is the receipt list report, built without this record's key.
    CartonReport r = cartonReceiptListReport(dm());
    masterdata::reports::showPreview(*r.report, this);
}

// Both forms are made without a parent, so the caller places them and owns them.
QWidget* makeCartonOrderForm(app::Tfrdm& dm, const Family& family, bool viewer) { return new CartonOrderForm(dm, family, viewer); }

QWidget* makeCartonReceiptForm(app::Tfrdm& dm, const Family& family, bool viewer) {
    return new CartonReceiptForm(dm, family, viewer);
}

} // namespace purchasing
