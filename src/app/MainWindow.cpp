/*
 * Builds the main window and routes every command by item name. The menu comes from mainMenuItems,
 * then the tool bar, a category bar of five pages, each with pictures and texts, and a three-panel
 * status bar. Every command control is recorded in controlItems_ under its object name, so
 * applyControls can enable it from the login's FunctionRights and from whether the item has a
 * handler. runItem sends items to the window's own handlers or to runOpener, always inside
 * kit::guarded. When the single-instance lock is taken, the constructor builds nothing; otherwise
 * the start-up runs once, after the first show.
 */
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/DataModule.h"
#include "app/Desktop.h"
#include "app/Dialogs.h"
#include "app/MenuCatalog.h"
#include "app/Openers.h"
#include "app/Pictures.h"
#include "app/State.h"
#include "kit/sys/Errors.h"
#include "kit/sys/Paths.h"
#include "kit/sys/SingleInstance.h"
#include "kit/ui/Opener.h"
#include "kit/ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Set by the constructor; the destructor clears it only while it still points at that window.
Tfrmain* g_frmain = nullptr;

// Sender name given to kit::guarded, so errors raised in this window are reported under it.
const QString kSenderName = QStringLiteral("Tfrmain");

// Colours of the window: cream pages, teal splitters, aqua banner, purple titles.
const QColor kCream(0xFF, 0xFB, 0xEA);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kAqua(0x9C, 0xEC, 0xEC);
const QColor kPurple(0x80, 0x00, 0x80);

// plain names end in 1; highlightedName gives the twin's name. An empty item leaves the picture
// without a click handler, though it is still registered for rights.
struct NavIconDef {
    const char* plain;     // name of the resting picture (ends in 1)
    const char* item;      // menu item whose handler the highlighted picture runs; "" none
    const char* caption;
    QStringList icons;
};

// An empty item gives a text with no hand cursor and no click handler.
struct NavTextDef {
    const char* name;
    const char* caption;
    const char* item;
};

struct NavPageDef {
    const char* title;
    QStringList categoryIcons;
    QList<NavIconDef> icons;
    QList<NavTextDef> texts;
};

const QStringList kMaterialIcons = {"package-x-generic", "x-package-repository"};
const QStringList kPaymentIcons = {"view-financial-payment-mode", "wallet-open", "view-bank-account"};

// Built once. The page at index i is selected as page i+1 and gets frame PC(i+1), picture
// IMG(i+1)1 and page widget PAN(i+1).
const QList<NavPageDef>& navPages() {
    static const QList<NavPageDef> pages = {
        {"基本资料",
         {"folder-documents", "x-office-address-book"},
         {{"IMG111", "M22", "材料配件", kMaterialIcons},
          {"IMG121", "M21", "产品资料", {"applications-toys", "applications-games"}},
          {"IMG131", "M23", "客户资料", {"x-office-address-book", "kaddressbook"}},
          {"IMG141", "M24", "供应商资料", {"system-users", "network-workgroup"}},
          {"IMG151", "M25", "部门车间", {"applications-engineering", "preferences-system"}},
          {"IMG161", "M26", "员工资料", {"user-identity", "contact-new"}},
          {"IMG171", "M20", "现金银行", {"view-bank", "view-bank-account"}}},
         {{"STXT11", "◎材料资料-提供原料、五金、半成品、配件的管理", ""},
          {"STXT12", "◎产品资料-提供产品资料的录入、查询", ""},
          {"STXT13", "◎客户资料-提供客户资料的录入、查询", ""},
          {"STXT14", "◎供应商资料-提供供应商资料录入、查询", ""},
          {"STXT15", "◎部门车间-本厂部门和车间资料录入、查询", ""},
          {"STXT16", "◎员工资料-提供员工档案资料管理", ""}}},
        {"采购管理",
         {"view-expenses-categories", "applications-office"},
         {{"IMG211", "M33", "采购入料单", {"mail-receive", "document-import"}},
          {"IMG221", "M3L", "付款单", kPaymentIcons},
          {"IMG231", "M22", "材料配件", kMaterialIcons},
          {"IMG241", "M34", "采购退料单", {"mail-reply-sender", "document-export"}}},
         {{"STXT21", "№采购入仓汇总-对购进原材料入仓单进行汇总", "M62"},
          {"STXT22", "№付款单汇总-对采购原材料的付款单进行汇总", "M6J"},
          {"STXT23", "№退货单汇总-对原材料的退货单进行汇总", "M63"}}},
        {"外加工管理",
         {"network-workgroup", "applications-system"},
         {{"IMG311", "M91", "外加工领料", {"mail-folder-outbox", "go-next"}},
          {"IMG321", "M92", "外加工回收", {"edit-download", "mail-folder-inbox"}},
          {"IMG331", "M22", "材料配件", kMaterialIcons},
          {"IMG341", "M93", "外加工报废", {"trash-empty", "user-trash-full"}},
          {"IMG351", "M3L", "付款单", kPaymentIcons}},
         {{"STXT31", "☆外加工领料汇总-对外加工厂的领料单汇总", "M98"},
          {"STXT32", "☆外加工回收汇总-对外加工厂的交料单进行汇总", "M99"},
          {"STXT33", "☆外加工报废汇总-对外加工废品或耗损进行汇总", "M9A"},
          {"STXT34", "☆付款单汇总-对付外加工的加工费进行汇总", "M6J"}}},
        {"生产管理",
         {"run-build", "system-run"},
         {{"IMG411", "", "生产布产单", {"view-time-schedule-edit", "x-office-calendar"}},
          {"IMG421", "M35", "生产领料单", {"mail-mark-task", "document-export"}},
          {"IMG431", "M22", "材料配件", kMaterialIcons},
          {"IMG441", "", "半成品入仓单", {"document-new", "document-import"}},
          {"IMG451", "M3D", "产品入仓单", {"folder-download", "document-import"}},
          {"IMG461", "M36", "生产退料单", {"document-revert", "edit-undo"}}},
         {{"STXT41", "☆布产单-对客户定单进行生产布产跟踪", ""},
          {"STXT42", "☆生产领料-领取生产布产所需物料进行汇总", "M65"},
          {"STXT43", "☆半成品入仓-对车间半成品进行入仓", "M67"},
          {"STXT44", "☆产品入仓汇总-对生产成品入仓汇总", "M69"},
          {"STXT45", "☆生产退料-生产退回多余的物料进行汇总", "M66"}}},
        {"销售管理",
         {"view-statistics", "office-chart-bar", "x-office-spreadsheet"},
         {{"IMG511", "M3I", "客户送样单", {"bookmark-new", "emblem-favorite"}},
          {"IMG521", "M3G", "产品出库单", {"mail-send", "document-send"}},
          {"IMG541", "M3J", "客户补样单", {"view-task-add", "list-add"}},
          {"IMG551", "", "产品退货单", {"edit-undo", "mail-reply-sender"}},
          {"IMG561", "M3K", "收款单", {"view-currency-list", "wallet-closed"}}},
         {{"STXT51", "☆送样单汇总-对客户所送样品进行汇总", "M6G"},
          {"STXT52", "☆补样品汇总-对客户的补样品配件进行汇总", "M6H"},
          {"STXT53", "☆出货单汇总-对客户的发货进行汇总", "M6E"},
          {"STXT54", "☆退货单汇总-对客户的退货进行汇总", "M6F"},
          {"STXT55", "☆收款单汇总-对客户的收款单进行汇总", "M6I"}}},
    };
    return pages;
}

// A button with shown false is still created, wired and registered in controlItems_, but it is
// hidden and never placed in the bar.
struct ToolButtonDef {
    const char* name;
    const char* caption;
    const char* item;
    QStringList icons;
    bool shown;
};

// Left to right; the three hidden buttons exist for the rights of their items.
const QList<ToolButtonDef>& toolButtons() {
    static const QList<ToolButtonDef> b = {
        {"ToolButton9", "材料配件", "M22", kMaterialIcons, true},
        {"ToolButton1", "产品资料", "M21", {"applications-toys", "applications-games"}, true},
        {"ToolButton7", "采购入仓", "M33", {"mail-receive", "document-import"}, true},
        {"ToolButton4", "生产领料", "M35", {"mail-mark-task", "document-export"}, true},
        {"ToolButton6", "产品入仓", "M3D", {"folder-download", "document-import"}, true},
        {"ToolButton8", "产品出货", "M3G", {"mail-send", "document-send"}, true},
        {"ToolButton15", "退出", "M18", {"application-exit", "system-log-out"}, true},
        {"ToolButton2", "生产布产", "M31", {"view-time-schedule-edit"}, false},
        {"ToolButton5", "采购订货", "M32", {"view-financial-list", "document-new"}, false},
        {"ToolButton3", "半品入仓", "M37", {"document-new"}, false},
    };
    return b;
}

// Items whose handler is the main window's own.
const QStringList& ownHandlers() {
    // runItem calls these six directly, and itemAvailable treats them as always available.
    static const QStringList l = {"M16", "M18", "M81", "M83", "M86", "N7"};
    return l;
}

// Swaps the last character for '2', so IMG111 becomes IMG112.
QString highlightedName(const QString& plain) { return plain.left(plain.size() - 1) + QLatin1Char('2'); }

} // namespace

// A picture and its highlighted twin in one place: the mouse over the resting picture brings
// up the twin, a click on the twin runs the handler. A disabled resting picture does not react.
class PicturePair : public QWidget {
public:
    // Both labels cover the whole widget, which takes the larger of the two pixmap sizes; the twin
    // starts hidden.
    PicturePair(const QString& plainName, const QPixmap& plain, const QPixmap& hi, QWidget* parent)
        : QWidget(parent) {
        plain_ = new QLabel(this);
        plain_->setObjectName(plainName);
        plain_->setPixmap(plain);
        hi_ = new QLabel(this);
        hi_->setObjectName(highlightedName(plainName));
        hi_->setPixmap(hi);
        hi_->setCursor(Qt::PointingHandCursor);
        hi_->hide();
        setFixedSize(plain.size().expandedTo(hi.size()));
        plain_->setGeometry(rect());
        hi_->setGeometry(rect());
        plain_->installEventFilter(this);
        hi_->installEventFilter(this);
    }

    // What a screen reader says for the picture: the caption of the command it runs.
    void setCaption(const QString& caption) {
        setAccessibleName(caption);
        plain_->setAccessibleName(caption);
        hi_->setAccessibleName(caption);
    }
    QLabel* plain() const { return plain_; }
    QLabel* highlight() const { return hi_; }
    bool isHighlighted() const { return hi_->isVisible(); }
    void resetPlain() {
        // Does nothing when already at rest.
        if (hi_->isHidden()) return;
        hi_->hide();
        plain_->show();
    }
    // Disabling also returns the picture to rest, so a twin left showing cannot be clicked.
    void setPlainEnabled(bool on) {
        plain_->setEnabled(on);
        if (!on) {
            hi_->hide();
            plain_->show();
        }
    }
    std::function<void()> onClick;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Returns false so the label still handles Enter and Leave itself; a disabled resting
        // picture is never swapped.
        if (watched == plain_ && e->type() == QEvent::Enter && plain_->isEnabled()) {
            plain_->hide();
            hi_->show();
            return false;
        }
        if (watched == hi_ && e->type() == QEvent::Leave) {
            resetPlain();
            return false;
        }
        // The release runs onClick only inside the twin's rect, so dragging off cancels. The
        // release is consumed either way.
        if (watched == hi_ && e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton && hi_->rect().contains(me->position().toPoint()) && onClick) onClick();
            return true;
        }
        return false;
    }

private:
    QLabel* plain_;
    QLabel* hi_;
};

// A one-line text of a page's text panel: red under the mouse, a click runs its handler.
class NavText : public QLabel {
public:
    NavText(const QString& name, const QString& caption, bool active, QWidget* parent)
        : QLabel(caption, parent), active_(active) {
        setObjectName(name);
        if (active) setCursor(Qt::PointingHandCursor);
    }
    void setRed(bool red) {
        QPalette p = palette();
        // Leaving restores the application palette's text colour, not the colour the label had
        // before.
        p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
        setPalette(p);
        red_ = red;
    }
    bool isRed() const { return red_; }
    std::function<void()> onClick;

protected:
    void enterEvent(QEnterEvent* e) override {
        // A disabled text never turns red, but leaving always clears red.
        if (isEnabled()) setRed(true);
        QLabel::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        setRed(false);
        QLabel::leaveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The click needs the left button, an enabled label and a release inside it; the base
        // handler runs afterwards either way.
        if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()) && onClick) onClick();
        QLabel::mouseReleaseEvent(e);
    }

private:
    bool active_;
    bool red_ = false;
};

// Lays every child over the whole area: the background picture and, over it, Panel8.
class OverlayPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Every child widget is resized to the full area on each resize, so the children overlap;
    // their order is set in buildNavigation.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o)) w->setGeometry(rect());
    }
};

// The splitter between the category bar and the rest: dragging it sets the bar's width.
class SideSplitter : public QFrame {
public:
    SideSplitter(QWidget* side, QWidget* parent) : QFrame(parent), side_(side) {
        setFixedWidth(4);
        setCursor(Qt::SplitHCursor);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, kTeal);
        setPalette(p);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // A press of any button records the start point; only moves with the left button held
        // resize.
        startX_ = e->globalPosition().toPoint().x();
        startWidth_ = side_->width();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        // The width follows the drag from the start width and is clamped to 60..480. Example:
        // start 185 and drag right 50 gives 235; drag left 200 gives 60. setFixedWidth keeps the
        // layout from changing it.
        int w = startWidth_ + e->globalPosition().toPoint().x() - startX_;
        side_->setFixedWidth(qBound(60, w, 480));
    }

private:
    QWidget* side_;
    int startX_ = 0;
    int startWidth_ = 0;
};

Tfrmain* frmain() { return g_frmain; }

// g_frmain is set before FormCreate, so it points at this window even when creation fails.
Tfrmain::Tfrmain(const QString& lockDir) {
    setObjectName(QStringLiteral("frmain"));
    g_frmain = this;
    // By default ending the program leaves the event loop with code 0; the member can be replaced
    // before use.
    onEndProgram = [] { QCoreApplication::exit(0); };
    FormCreate(lockDir);
    // When another instance holds the lock, nothing is built and created_ stays false, which also
    // stops the start-up in showEvent.
    if (!created_) return;
    setWindowTitle(designedMainCaption());
    setWindowIcon(pictures::programIcon());
    buildMenu();
    buildToolBar();
    buildNavigation();
    buildStatusBar();
    refreshAvailability();
    resize(1024, 740);
}

Tfrmain::~Tfrmain() {
    if (g_frmain == this) g_frmain = nullptr;
}

void Tfrmain::FormCreate(const QString& lockDir) {
    // The lock is named "fabwork" and kept in lockDir; it is held for as long as single_ lives.
    single_ = std::make_unique<kit::sys::SingleInstance>(QStringLiteral("fabwork"), lockDir);
    if (!single_->acquire()) {
        kit::ui::prompter().message({QStringLiteral("Tuvaro软件"), QStringLiteral("该程序正在运行!"), kit::ui::Icon::Error,
                                     kit::ui::Button::Ok});
        single_.reset();
        created_ = false;
        return;
    }
    created_ = true;
    MainState& s = state();
    // Starts the run with no picker caller, no current key and no operator, so nothing is logged
    // in until the login succeeds.
    s.pickerCaller = 0;
    s.currentKey.clear();
    s.clearOperator();
}

// ---------------------------------------------------------------------------------------------
// Building the window

void Tfrmain::buildMenu() {
    // Each item's parent must come earlier in mainMenuItems(), because the parent menu is looked
    // up in menus_ while the menu is being built.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuItemDef& m : mainMenuItems()) {
        const QString name = QString::fromLatin1(m.name);
        const QString caption = QString::fromUtf8(m.caption);
        // An empty parent marks a top-level menu; its menu action is stored in actions_ so rights
        // can hide it.
        if (!*m.parent) {
            QMenu* menu = bar->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus_.insert(name, menu);
            actions_.insert(name, menu->menuAction());
            continue;
        }
        QMenu* menu = menus_.value(QString::fromLatin1(m.parent));
        // Separators are named and stored in actions_ too, so rights can hide them; they get no
        // handler.
        QAction* a = m.separator ? menu->addSeparator() : menu->addAction(caption);
        a->setObjectName(name);
        if (*m.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);   // reachable while the menu is closed
        }
        if (!m.separator) connect(a, &QAction::triggered, this, [this, name] { runItem(name); });
        actions_.insert(name, a);
    }
}

void Tfrmain::buildToolBar() {
    auto* tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("ToolBar1"));
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setIconSize(QSize(16, 16));
    tb->setStyleSheet(QStringLiteral("QToolBar { spacing: 1px; padding: 1px; }"));
    QFont small = font();
    small.setPixelSize(12);
    for (const ToolButtonDef& d : toolButtons()) {
        auto* b = new QToolButton(tb);
        const QString name = QString::fromLatin1(d.name);
        const QString item = QString::fromLatin1(d.item);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(d.caption));
        b->setIcon(pictures::toolIcon(d.icons, b->text()));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedSize(59, 36);
        b->setFont(small);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, item] { runItem(item); });
        // Maps the button's object name to its item; applyControls finds the button by that name.
        controlItems_.insert(name, item);
        if (d.shown) tb->addWidget(b);
        else b->hide();
    }
    tb->addSeparator();
    CheckBox1 = new QCheckBox(QStringLiteral("关闭导航窗口"), tb);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    // clicked fires only on user action, not when the check state is set in code.
    connect(CheckBox1, &QCheckBox::clicked, this, &Tfrmain::CheckBox1Click);
    tb->addWidget(CheckBox1);
    addToolBar(Qt::TopToolBarArea, tb);
}

void Tfrmain::buildStatusBar() {
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar1"));
    sb->setSizeGripEnabled(false);
    // Width 0 marks the last panel, which takes the stretch. showStatusDate writes to that third
    // panel, index 2.
    const int widths[] = {260, 260, 0};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(sb);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        if (widths[i]) l->setMinimumWidth(widths[i]);
        sb->addWidget(l, widths[i] ? 0 : 1);
        statusPanels_ << l;
    }
}

void Tfrmain::buildNavigation() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Category bar.
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(185);
    Panel1->setMouseTracking(true);
    Panel1->setAutoFillBackground(true);
    {
        QPalette p = Panel1->palette();
        QLinearGradient g(0, 0, 0, 900);
        g.setColorAt(0, QColor(0xE4, 0xF6, 0xF4));
        g.setColorAt(1, QColor(0xBF, 0xE5, 0xE1));
        p.setBrush(QPalette::Window, g);
        Panel1->setPalette(p);
    }
    // The bar and each category frame report mouse moves to eventFilter, which puts the pictures
    // back at rest.
    Panel1->installEventFilter(this);
    auto* bar = new QVBoxLayout(Panel1);
    bar->setContentsMargins(8, 12, 8, 12);
    bar->setSpacing(10);
    const QList<NavPageDef>& defs = navPages();
    for (int i = 0; i < defs.size(); ++i) {
        const QString caption = QString::fromUtf8(defs[i].title);
        auto* frame = new QFrame(Panel1);
        frame->setObjectName(QStringLiteral("PC%1").arg(i + 1));
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        auto* fl = new QVBoxLayout(frame);
        fl->setContentsMargins(4, 4, 4, 4);
        // Category pictures are named IMG11 to IMG51, twins IMG12 to IMG52, apart from the page
        // pictures such as IMG111.
        auto* pair = new PicturePair(QStringLiteral("IMG%1").arg(i + 1) + QLatin1Char('1'),
                                     pictures::categoryPicture(defs[i].categoryIcons, caption, false),
                                     pictures::categoryPicture(defs[i].categoryIcons, caption, true), frame);
        pair->setCaption(caption);
        const int page = i + 1;
        pair->onClick = [this, page] { selectPage(page); };
        fl->addWidget(pair, 0, Qt::AlignHCenter);
        bar->addWidget(frame, 0, Qt::AlignHCenter);
        categoryFrames_ << frame;
        categoryPairs_ << pair;
    }
    bar->addStretch();

    Splitter1 = new SideSplitter(Panel1, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));

    // The rest: background picture and, over it, the navigation pages.
    Panel9 = new OverlayPanel(central);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Image1 = new QLabel(Panel9);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // The default background is drawn at 1280x960 and scaled to the label, like any chosen
    // picture.
    Image1->setPixmap(pictures::defaultBackground(QSize(1280, 960)));
    Image1->setToolTip(QStringLiteral("右击设置背景图片"));
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* menuItem1 = popup->addAction(QStringLiteral("设置背景图片"));
    menuItem1->setObjectName(QStringLiteral("MenuItem1"));
    // guarded because loadBackground throws when the file cannot be read.
    connect(menuItem1, &QAction::triggered, this, [this] { kit::guarded([this] { MenuItem1Click(); }, kSenderName); });
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& pos) { popup->popup(Image1->mapToGlobal(pos)); });

    Panel8 = new QWidget(Panel9);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setAutoFillBackground(true);
    {
        QPalette p = Panel8->palette();
        p.setColor(QPalette::Window, kCream);
        Panel8->setPalette(p);
    }
    auto* col = new QVBoxLayout(Panel8);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* banner = new QLabel(QStringLiteral("Tuvaro生产管理系统-面向玩具厂家:仓管、物控、外加工、布产、销售等业务管理......"), Panel8);
    banner->setObjectName(QStringLiteral("Panel6"));
    banner->setAutoFillBackground(true);
    {
        QPalette p = banner->palette();
        p.setColor(QPalette::Window, kAqua);
        p.setColor(QPalette::WindowText, QColor(0x00, 0x40, 0x60));
        banner->setPalette(p);
        QFont f = banner->font();
        f.setPixelSize(15);
        f.setBold(true);
        banner->setFont(f);
    }
    banner->setContentsMargins(14, 8, 14, 8);
    banner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    banner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    col->addWidget(banner);
    for (int i = 0; i < defs.size(); ++i) {
        QWidget* page = buildPage(i);
        col->addWidget(page, 1);
        // All pages start hidden; selectPage shows one.
        page->hide();
        pages_ << page;
    }

    row->addWidget(Panel1);
    row->addWidget(Splitter1);
    row->addWidget(Panel9, 1);
    // The pages cover the background picture; hiding Panel8 through CheckBox1 leaves the picture
    // alone in view.
    Image1->lower();
    Panel8->raise();
    setCentralWidget(central);
}

QWidget* Tfrmain::buildPage(int index) {
    const NavPageDef& def = navPages()[index];
    const int n = index + 1;
    auto* page = new QWidget(Panel8);
    page->setObjectName(QStringLiteral("PAN%1").arg(n));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Title bar.
    auto* title = new QWidget(page);
    title->setObjectName(QStringLiteral("PAN%1Title").arg(n));
    title->setAutoFillBackground(true);
    {
        QPalette p = title->palette();
        QLinearGradient g(0, 0, 0, 44);
        g.setColorAt(0, QColor(0xF6, 0xEE, 0xFA));
        g.setColorAt(1, QColor(0xE2, 0xD0, 0xEC));
        p.setBrush(QPalette::Window, g);
        title->setPalette(p);
    }
    auto* tl = new QHBoxLayout(title);
    tl->setContentsMargins(14, 6, 14, 6);
    auto* titleIcon = new QLabel(title);
    titleIcon->setPixmap(pictures::iconOrBadge(def.categoryIcons, 32, QString::fromUtf8(def.title)));
    auto* titleText = new QLabel(QString::fromUtf8(def.title), title);
    titleText->setObjectName(QStringLiteral("PAN%1Caption").arg(n));
    {
        QFont f = titleText->font();
        f.setPixelSize(20);
        f.setBold(true);
        titleText->setFont(f);
        QPalette p = titleText->palette();
        p.setColor(QPalette::WindowText, kPurple);
        titleText->setPalette(p);
    }
    tl->addWidget(titleIcon);
    tl->addSpacing(6);
    tl->addWidget(titleText);
    tl->addStretch();
    col->addWidget(title);

    auto* split = new QSplitter(Qt::Vertical, page);
    split->setObjectName(QStringLiteral("PAN%1Splitter").arg(n));
    split->setHandleWidth(4);
    split->setStyleSheet(QStringLiteral("QSplitter::handle { background: #008080; }"));
    split->setChildrenCollapsible(false);

    // Icons.
    auto* area = new QWidget(split);
    area->setObjectName(QStringLiteral("PAN%1Icons").arg(n));
    area->setMouseTracking(true);
    area->installEventFilter(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(40, 50, 40, 20);
    grid->setHorizontalSpacing(56);
    grid->setVerticalSpacing(30);
    // Pictures go in grid columns 1 to 4, and columns 0 and 5 stretch to centre them. Example:
    // slot 5 lands in row 1, column 2.
    const int columns = 4;
    int slot = 0;
    for (const NavIconDef& icon : def.icons) {
        const QString plainName = QString::fromLatin1(icon.plain);
        const QString caption = QString::fromUtf8(icon.caption);
        QWidget* host = area;
        QWidget* cell = nullptr;
        // Only IMG171 gets its own group PC7, hidden here; applyControls shows it when the rights
        // allow.
        if (plainName == QLatin1String("IMG171")) {
            // The cash/bank picture sits in its own group, shown by the rights of its item.
            cell = new QWidget(area);
            cell->setObjectName(QStringLiteral("PC7"));
            auto* cl = new QVBoxLayout(cell);
            cl->setContentsMargins(0, 0, 0, 0);
            host = cell;
        }
        auto* pair = new PicturePair(plainName, pictures::navigationPicture(icon.icons, caption, false),
                                     pictures::navigationPicture(icon.icons, caption, true), host);
        pair->setCaption(caption);
        const QString item = QString::fromLatin1(icon.item);
        if (!item.isEmpty()) pair->onClick = [this, item] { runItem(item); };
        // Registered even with an empty item, so its enabled state still follows the rights alone.
        controlItems_.insert(plainName, item);
        pairs_ << pair;
        if (cell) {
            cell->layout()->addWidget(pair);
            cell->hide();
        }
        grid->addWidget(cell ? cell : pair, slot / columns, slot % columns + 1, Qt::AlignCenter);
        ++slot;
    }
    // The pictures stand centred in the upper part of the page.
    grid->setRowStretch((slot + columns - 1) / columns, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(columns + 1, 1);

    // Texts.
    auto* texts = new QWidget(split);
    // The text panels are named PAN12 to PAN52.
    texts->setObjectName(QStringLiteral("PAN%1").arg(n) + QLatin1Char('2'));
    texts->setMouseTracking(true);
    texts->setAutoFillBackground(true);
    {
        QPalette p = texts->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xF7, 0xDC));
        texts->setPalette(p);
    }
    texts->installEventFilter(this);
    auto* tcol = new QVBoxLayout(texts);
    tcol->setContentsMargins(30, 12, 30, 12);
    tcol->setSpacing(8);
    for (const NavTextDef& t : def.texts) {
        const QString item = QString::fromLatin1(t.item);
        // A text counts as active when it has an item.
        auto* label = new NavText(QString::fromLatin1(t.name), QString::fromUtf8(t.caption), !item.isEmpty(), texts);
        QFont f = label->font();
        f.setPixelSize(14);
        label->setFont(f);
        if (!item.isEmpty()) label->onClick = [this, item] { runItem(item); };
        controlItems_.insert(label->objectName(), item);
        texts_ << label;
        tcol->addWidget(label);
    }
    tcol->addStretch();

    split->addWidget(area);
    split->addWidget(texts);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    // With collapsing off, this minimum height keeps every text line in view however the splitter
    // is dragged.
    texts->setMinimumHeight(tcol->sizeHint().height());
    col->addWidget(split, 1);
    return page;
}

// ---------------------------------------------------------------------------------------------
// Handlers

bool Tfrmain::itemAvailable(const QString& item) const {
    if (ownHandlers().contains(item)) return true;
    // Every other item is available only when an opener is registered for it.
    return OpenerRegistry::available(item);
}

void Tfrmain::runItem(const QString& item) {
    // Every command runs inside guarded, so an exception from any handler or opener is reported
    // under kSenderName and does not escape the slot.
    kit::guarded(
        [&] {
            if (item == QLatin1String("M16")) M16Click();
            else if (item == QLatin1String("M18")) M18Click();
            else if (item == QLatin1String("M81")) M81Click();
            else if (item == QLatin1String("M83")) M83Click();
            else if (item == QLatin1String("M86")) M86Click();
            else if (item == QLatin1String("N7")) N7Click();
            else runOpener(item, this);
        },
        kSenderName);
}

void Tfrmain::M16Click() {
    // Logging in again as another operator; a failed or cancelled login ends the program.
    if (!login()) endProgram();
}

// Goes through closeEvent like any other close.
void Tfrmain::M18Click() { close(); }

void Tfrmain::M81Click() {
    const QString calculator = desktop::findCalculator();
    if (calculator.isEmpty()) {
        kit::ui::warning(QStringLiteral("没有找到计算器程序,请安装 gnome-calculator、kcalc、galculator 或 xcalc 中的一个。"));
        return;
    }
    if (!desktop::startProgram(calculator)) kit::ui::warning(QStringLiteral("计算器程序无法启动: ") + calculator);
}

void Tfrmain::M83Click() {
    // The help file is expected beside the program.
    const QString help = kit::programPath(QStringLiteral("tvhelp.chm"));
    if (!QFileInfo::exists(help)) {
        kit::ui::warning(QStringLiteral("找不到帮助文件: ") + QDir::toNativeSeparators(help));
        return;
    }
    if (!desktop::openUrl(QUrl::fromLocalFile(help)))
        kit::ui::warning(QStringLiteral("没有可以打开帮助文件的程序: ") + QDir::toNativeSeparators(help));
}

void Tfrmain::M86Click() {
    auto* box = new TAboutBox;
    kit::ui::openModal(this, box);
}

void Tfrmain::N7Click() {
    // MenuItem1Click reuses the title and folder last set here.
    pictureDialogTitle_ = QStringLiteral("选择背景图片");
    pictureDialogDir_ = kit::programDir();
    choosePictureDialog(true);
}

void Tfrmain::MenuItem1Click() { choosePictureDialog(false); }

void Tfrmain::choosePictureDialog(bool fromMenu) {
    // From the menu, JPEG is the first filter; from the popup, all pictures are.
    const QString filter = fromMenu ? QStringLiteral("JPEG 图片 (*.jpg *.JPG);;所有图片 (*.jpg *.jpeg *.png *.bmp *.gif)")
                                    : QStringLiteral("所有图片 (*.jpg *.jpeg *.png *.bmp *.gif);;JPEG 图片 (*.jpg *.jpeg)");
    auto chosen = kit::ui::prompter().openFile(pictureDialogTitle_, pictureDialogDir_, filter);
    if (!chosen) return;
    const QString name = chosen->trimmed();
    if (fromMenu) {
        // The menu path silently ignores a name that is not an existing file ending in "jpg" in
        // any case. Example: "a.jpeg" ends in "peg" and is skipped.
        if (!QFileInfo::exists(name) || name.right(3).toUpper() != QLatin1String("JPG")) return;
    }
    // Loading comes first, so an unreadable file throws before its path is stored.
    loadBackground(name);
    storeBackground(name);
}

void Tfrmain::loadBackground(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    // The content decides the format, so a wrong extension still loads; the FileOpenError is
    // reported by the guarded caller.
    if (img.isNull()) throw kit::FileOpenError(QStringLiteral("无法读取图片文件 %1: %2").arg(path, reader.errorString()));
    Image1->setPixmap(QPixmap::fromImage(img));
    // After this the background counts as chosen rather than designed, and its path is kept.
    backgroundDesigned_ = false;
    backgroundPath_ = path;
}

void Tfrmain::storeBackground(const QString& path) {
    Tfrdm* dm = frdm();
    // Without a data module the picture is shown but not stored.
    if (!dm) return;
    kit::db::Dataset& t = *dm->Atconfig;
    t.open();
    // Writes picfilename into the row the config dataset is on after opening.
    t.edit();
    t.fieldByName(QStringLiteral("picfilename")).setValue(path);
    t.post();
    t.close();
}

void Tfrmain::CheckBox1Click() {
    const bool hideNav = CheckBox1->isChecked();
    // Checked hides the category bar, its splitter and the pages, leaving only the background
    // picture.
    Splitter1->setVisible(!hideNav);
    Panel1->setVisible(!hideNav);
    Panel8->setVisible(!hideNav);
}

void Tfrmain::selectPage(int page) {
    // Pages are counted from 1; any other number is ignored and the current page stays.
    if (page < 1 || page > pages_.size()) return;
    page_ = page;
    // Exactly one page is shown, and only its category frame gets the sunken frame and the teal
    // border, keyed by the frame's object name.
    for (int i = 0; i < pages_.size(); ++i) {
        pages_[i]->setVisible(i + 1 == page);
        QFrame* f = categoryFrames_[i];
        if (i + 1 == page) {
            f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            f->setLineWidth(2);
            f->setStyleSheet(QStringLiteral("QFrame#%1 { background: rgba(255,255,255,150); border: 2px solid #008080; border-radius: 6px; }")
                                 .arg(f->objectName()));
        } else {
            f->setFrameStyle(QFrame::NoFrame);
            f->setStyleSheet(QString());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up, login, rights

void Tfrmain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Runs once, and never when creation failed.
    if (shownOnce_ || !created_) return;
    shownOnce_ = true;
    // The start-up runs once the window is on the screen, so its dialogs show over it.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void Tfrmain::FormShow() {
    Tfrdm* dm = frdm();
    if (!dm) return;
    // The whole start-up sequence belongs to runStartup; its EndProgram result ends the program.
    if (runStartup(*this, *dm) == StartupResult::EndProgram) endProgram();
}

void Tfrmain::showStatusDate(const QString& text) { statusPanels_.value(2)->setText(text); }

void Tfrmain::showSplash() { app::showSplash(this); }

bool Tfrmain::login() {
    Tfrdm* dm = frdm();
    // Without a data module the login counts as failed.
    if (!dm) return false;
    return runLogin(this, *dm, this);
}

void Tfrmain::setBackgroundPicture(const QString& path) { loadBackground(path); }

void Tfrmain::selectFirstNavigationGroup() { selectPage(1); }

void Tfrmain::showOperatorCaption(const QString& operatorName) {
    // The caption becomes the designed title part, then " 操作员:" and the name.
    setWindowTitle(mainCaptionTitle() + QStringLiteral(" 操作员:") + operatorName);
}

void Tfrmain::applyRights(const FunctionRights& rights) {
    rights_ = rights;
    applyControls();
}

void Tfrmain::refreshAvailability() { applyControls(); }

// Every action's visibility follows the rights, top-level menus included. Non-menu actions are
// enabled when their item has a handler, and M14 is always enabled.
void Tfrmain::applyControls() {
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const QString& name = it.key();
        QAction* a = it.value();
        a->setVisible(rights_.itemVisible(name));
        if (!menus_.contains(name) && !a->isSeparator())
            a->setEnabled(itemAvailable(name) || name == QLatin1String("M14"));
    }
    for (auto it = controlItems_.begin(); it != controlItems_.end(); ++it) {
        const QString& name = it.key();
        const QString& item = it.value();
        // A control is enabled only when the rights allow it and its item, if any, is available.
        const bool enabled = rights_.controlEnabled(name) && (item.isEmpty() || itemAvailable(item));
        if (QWidget* w = findChild<QWidget*>(name)) {
            bool handled = false;
            // Pictures are matched by their resting label, which carries the object name, and are
            // switched with setPlainEnabled so a showing twin goes back to rest.
            for (PicturePair* p : pairs_)
                if (p->plain() == w) {
                    p->setPlainEnabled(enabled);
                    handled = true;
                }
            if (!handled) w->setEnabled(enabled);
        }
    }
    // The cash/bank group is shown or hidden by rights alone.
    if (QWidget* pc7 = findChild<QWidget*>(QStringLiteral("PC7"))) pc7->setVisible(rights_.controlEnabled(QStringLiteral("PC7")));
}

void Tfrmain::endProgram() {
    // Closes the company table and the connection, errors reported by guarded, before calling
    // onEndProgram.
    ended_ = true;
    if (Tfrdm* dm = frdm()) {
        kit::guarded([dm] {
            dm->ATcompany->close();
            dm->ADOCon.close();
        });
    }
    if (onEndProgram) onEndProgram();
}

// The close is always accepted. A failure in closing the database or in the shutdown handler is
// reported through guarded and does not stop it.
void Tfrmain::closeEvent(QCloseEvent* e) {
    if (Tfrdm* dm = frdm()) {
        kit::guarded([dm] {
            dm->ATcompany->close();
            dm->ADOCon.close();
        }, kSenderName);
    }
    if (const ShutdownHandler& h = shutdownHandler()) kit::guarded([&] { h(this); }, kSenderName);
    e->accept();
}

// The mouse over the free area of the category bar, of a page or of a text panel puts its
// pictures back to rest and its texts back to the window-text colour.
bool Tfrmain::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse moves and enters are examined; both always return false, so the event still
    // reaches its target.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter) return QMainWindow::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // An Enter carries no position, so the cursor is mapped into the widget; a move uses its own
    // position.
    QPoint pos = w->mapFromGlobal(QCursor::pos());
    if (event->type() == QEvent::MouseMove) pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    QWidget* under = w->childAt(pos);
    // Walks up from the child under the mouse to the watched widget and checks whether any of the
    // given pairs is on that path.
    auto overPair = [&](const QList<PicturePair*>& list) {
        for (QWidget* x = under; x && x != w; x = x->parentWidget())
            for (PicturePair* p : list)
                if (p == x) return true;
        return false;
    };
    if (w == Panel1 || categoryFrames_.contains(qobject_cast<QFrame*>(w))) {
        if (!overPair(categoryPairs_))
            for (PicturePair* p : categoryPairs_) p->resetPlain();
        return false;
    }
    // A page's icon area; only the pairs inside that area are reset.
    if (w->objectName().endsWith(QLatin1String("Icons"))) {
        QList<PicturePair*> mine;
        for (PicturePair* p : pairs_)
            if (w->isAncestorOf(p)) mine << p;
        if (!overPair(mine))
            for (PicturePair* p : mine) p->resetPlain();
        return false;
    }
    // A text panel.
    bool overText = false;
    // Any remaining watched widget is a text panel; unless the mouse is over a NavText, every text
    // inside it loses its red.
    for (QWidget* x = under; x && x != w; x = x->parentWidget())
        if (dynamic_cast<NavText*>(x)) overText = true;
    if (!overText)
        for (NavText* t : texts_)
            if (w->isAncestorOf(t)) t->setRed(false);
    return false;
}

} // namespace app
