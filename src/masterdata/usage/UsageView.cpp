/*
 * Builds the semi-finished usage window and its print. openUsageView first reloads AQplandetail2,
 * through prepareUsageRows, with the mddetail rows whose mainid1 is the document number, then
 * opens the window modally over the opener. The window's grid shows AQplandetail2 as it stands,
 * and each show fills the number box from AQoutdetail's current row. The print button builds a
 * Report from usageLayout, hands it the four data-module datasets whose names the layout's fields
 * use, and then rewrites labels by object name. The layout's element names and usageReport's
 * overrides must therefore match.
 */
#include "masterdata/usage/UsageView.h"

#include "app/DataModule.h"
#include "kit/db/Dataset.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Opener.h"
#include "masterdata/reports/PreviewHook.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata::usage {

using namespace kit::report;

namespace {
// The captions are UTF-8 source text, so every one of them passes through here to become a
// QString.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
// The dataset names that the layout's fields and detailDataset refer to; they are the names of the
// data-module datasets that usageReport hands to the report.
const QString kDetail = QStringLiteral("AQplandetail2");
const QString kHead = QStringLiteral("AQoutlist");
const QString kLine = QStringLiteral("AQoutdetail");
const QString kCompany = QStringLiteral("ATcompany");
} // namespace

// The title band is 44 high. It holds the centred company lines, header entries at y 19 and 25,
// and one row of AQoutdetail captions at y 32 with their values at y 38. The column header and
// detail bands hold the nine usage columns.
Layout usageLayout() {
    Layout l(QStringLiteral("Tfrrmddetail"), Paper::Letter);
    l.detailDataset = kDetail;
    // Text, page number, text: each page header prints the page number between the two literals.
    l.band(BandKind::PageHeader, 7).text(u("第"), 170, 1).pageNumber().name(QStringLiteral("QRSysData1")).text(u("页"));
    Band& t = l.band(BandKind::Title, 44);
    // usageReport replaces QRLabel1's text with the company name followed by this title, so the
    // name must stay as it is.
    t.label(QStringLiteral("QRLabel1"), u("半成品用料单"), 0, 0).across().center().font(16, true)
        .field(kCompany, QStringLiteral("addr"), 0, 8).across().center()
        .field(kCompany, QStringLiteral("tel"), 0, 13).across().center()
        .label(QStringLiteral("QRLabel5"), u("仓库:"), 1, 19)
        .label(QStringLiteral("QRLabel6"), u("货号:"), 50, 19)
        .field(kLine, QStringLiteral("sphh")).name(QStringLiteral("QRDBText6")).w(35)
        .label(QStringLiteral("QRLabel7"), u("算料单号:"), 100, 19)
        .field(kHead, QStringLiteral("remark")).name(QStringLiteral("QRDBText7")).w(35)
        .label(QStringLiteral("QRLabel9"), u("单号:"), 150, 19)
        .field(kHead, QStringLiteral("intno")).name(QStringLiteral("QRDBText9")).w(40)
        .label(QStringLiteral("QRLabel8"), u("产品名称:"), 1, 25)
        .field(kHead, QStringLiteral("customername")).name(QStringLiteral("QRDBText8")).w(90)
        .label(QStringLiteral("QRLabel10"), u("日期:"), 150, 25)
        .field(kLine, QStringLiteral("billdate")).name(QStringLiteral("QRDBText10")).w(30);
    // One title column for the AQoutdetail line: the caption and the value share x and w so they
    // line up; right marks a numeric column.
    struct Cap {
        const char* name;
        const char* caption;
        const char* field;
        double x, w;
        bool right;
    };
    const Cap caps[] = {
        {"QRLabel11", "半成品号", "sphh", 0, 20, false},  {"QRLabel12", "半成品名", "spmc", 21, 40, false},
        {"QRLabel13", "规格型号", "spec", 62, 22, false}, {"QRLabel14", "单位", "unit", 85, 10, false},
        {"QRLabel20", "数量", "sl", 96, 15, true},         {"QRLabel15", "重量", "ss", 112, 14, true},
        {"QRLabel21", "数量/斤", "sl_s", 127, 15, true},   {"QRLabel22", "单价", "dj_n", 143, 14, true},
        {"QRLabel16", "金额", "amount", 158, 16, true},    {"QRLabel17", "备注", "remark", 175, 20, false},
    };
    // right() follows the label and then the field, so each caption and its value are
    // right-aligned together for the numeric columns.
    for (const Cap& c : caps) {
        t.label(QString::fromLatin1(c.name), u(c.caption), c.x, 32).w(c.w);
        if (c.right) t.right();
        t.field(kLine, QString::fromLatin1(c.field), c.x, 38, c.w);
        if (c.right) t.right();
    }
    // Same shape as Cap, for the AQplandetail2 usage rows.
    struct Col {
        const char* name;
        const char* caption;
        const char* field;
        double x, w;
        bool right;
    };
    const Col cols[] = {
        {"QRLabel23", "材料编号", "materialid1", 0, 22, false}, {"QRLabel24", "材料名称", "materialname", 23, 44, false},
        {"QRLabel25", "规格型号", "materialspec", 68, 24, false}, {"QRLabel30", "配方数量", "quantityd", 93, 15, true},
        {"QRLabel26", "用料数量", "quantity", 109, 16, true},     {"QRLabel27", "库存数量", "quantitys", 126, 16, true},
        {"QRLabel28", "入仓后数量", "quantity_s", 143, 18, true}, {"QRLabel29", "用料重量", "weight", 162, 16, true},
        {"QRLabel31", "数量/斤", "quantityp", 179, 16, true},
    };
    // Only the column header gets top and bottom borders. The detail band is 6 high, with its
    // fields at y 0.5.
    Band& h = l.band(BandKind::ColumnHeader, 7).setBorders(TopSide | BottomSide);
    Band& d = l.band(BandKind::Detail, 6);
    // Each usage column gets its caption in the header at y 1 and its AQplandetail2 field in the
    // detail at the same x and width.
    for (const Col& c : cols) {
        h.label(QString::fromLatin1(c.name), u(c.caption), c.x, 1).w(c.w);
        if (c.right) h.right();
        d.field(kDetail, QString::fromLatin1(c.field), c.x, 0.5, c.w);
        if (c.right) d.right();
    }
    return l;
}

// The caller owns the returned report. AQoutlist and AQoutdetail are used as they are and are
// never opened here, while ATcompany and AQplandetail2 are opened when closed. The title band
// reads whichever AQoutdetail row is current after the move below.
std::unique_ptr<Report> usageReport(app::Tfrdm& dm, bool mould) {
    kit::db::Dataset& line = *dm.AQoutdetail;
    // A closed AQoutdetail is left unmoved.
    if (line.isOpen()) {
        line.first();
        line.next();   // the second line, or the only one
    }
    // Opening only when closed leaves an already open dataset on its current row.
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    if (!dm.AQplandetail2->isOpen()) dm.AQplandetail2->open();
    auto r = std::make_unique<Report>(usageLayout());
    r->setDataset(*dm.AQplandetail2);
    r->setDataset(*dm.AQoutlist);
    r->setDataset(line);
    r->setDataset(*dm.ATcompany);
    // With no company row the name is empty, and the title is just the fixed text; " X " trimmed
    // gives "X" followed by the title.
    const QString company = dm.ATcompany->isEmpty() ? QString() : dm.ATcompany->fieldByName(QStringLiteral("name")).asString();
    r->setText(QStringLiteral("QRLabel1"), company.trimmed() + u("半成品用料单"));
    // These three labels are blanked and QRDBText6/7 are unbound, so the warehouse, sphh and
    // remark entries of the title print nothing.
    r->setText(QStringLiteral("QRLabel5"), QString());
    r->setText(QStringLiteral("QRLabel6"), QString());
    r->setText(QStringLiteral("QRLabel7"), QString());
    r->unbind(QStringLiteral("QRDBText6"));
    r->unbind(QStringLiteral("QRDBText7"));
    // Recaptions the customername entry of the title.
    r->setText(QStringLiteral("QRLabel8"), u("加工厂名:"));
    // Mould mode only renames the captions of the sl, sl_s and dj_n line columns and the quantityd
    // usage column; the bound values stay the same.
    if (mould) {
        r->setText(QStringLiteral("QRLabel20"), u("模数"));
        r->setText(QStringLiteral("QRLabel21"), u("模数/斤"));
        r->setText(QStringLiteral("QRLabel22"), u("元/模"));
        r->setText(QStringLiteral("QRLabel30"), u("数量/模"));
    }
    return r;
}

// The window deletes itself on close, and "返回" closes it. It keeps a reference to dm, which must
// outlive it.
TFrmddetail::TFrmddetail(app::Tfrdm& dm, QWidget* parent) : QWidget(parent, Qt::Window), dm_(dm) {
    setObjectName(QStringLiteral("TFrmddetail"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("半成品配方明细表"));
    resize(1000, 560);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QToolBar(this);
    // Creates a named button, adds it to the toolbar and returns it so the caller can keep or hide
    // it.
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(u(caption));
        tools->addWidget(b);
        return b;
    };
    ToolButton2 = button("ToolButton2", "半成品用料单");
    // These six are created and then hidden; they get no connection here and are only kept in
    // hiddenButtons.
    const char* hidden[][2] = {{"ToolButton1", " 统计 "}, {"ToolButton3", "库存情况表"}, {"ToolButton4", "采购计划单"},
                               {"ToolButton5", "生产发料单"}, {"ToolButton6", "过帐"},     {"ToolButton7", "冲数"}};
    for (auto& h : hidden) {
        QToolButton* b = button(h[0], h[1]);
        // A widget added to a QToolBar is shown or hidden through its action, so the action
        // wrapping b is looked up and hidden.
        for (QAction* a : tools->actions())
            if (tools->widgetForAction(a) == b) a->setVisible(false);
        hiddenButtons.append(b);
    }
    // Added after the hidden ones, so it comes last in the toolbar.
    ToolButton15 = button("ToolButton15", "返回");
    root->addWidget(tools);
    auto* head = new QHBoxLayout;
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    // Filled only by showEvent.
    Edit5->setReadOnly(true);
    auto* l = new QLabel(u("单号"), this);
    l->setBuddy(Edit5);
    // Read only when the print is built, by ToolButton2Click.
    CheckBox1 = new QCheckBox(u("自动机半成品回收"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    head->addWidget(l);
    head->addWidget(Edit5);
    head->addWidget(CheckBox1);
    head->addStretch();
    root->addLayout(head);
    DBGrid1 = new kit::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // The grid is bound but AQplandetail2 is not opened here; openUsageView prepares it first.
    DBGrid1->setDataset(dm.AQplandetail2);
    setRequirementColumns(DBGrid1, u("用料"), u("入仓后"));
    root->addWidget(DBGrid1, 1);
    connect(ToolButton2, &QToolButton::clicked, this, &TFrmddetail::ToolButton2Click);
    connect(ToolButton15, &QToolButton::clicked, this, &QWidget::close);
}

// Twelve columns; the third value of each is its width. moved prefixes the quantity and weight
// columns and after prefixes quantity_s and weight_s, so moved "用料" gives "用料数量" and "用料重量".
void setRequirementColumns(kit::ui::DbGrid* grid, const QString& moved, const QString& after) {
    grid->setColumns({{QStringLiteral("materialid1"), u("材料编号"), 10},
                      {QStringLiteral("materialname"), u("材料名称"), 20},
                      {QStringLiteral("materialspec"), u("规格型号"), 10},
                      {QStringLiteral("quantityd"), u("用量"), 8},
                      {QStringLiteral("quantity"), moved + u("数量"), 9},
                      {QStringLiteral("quantitys"), u("库存数量"), 9},
                      {QStringLiteral("quantity_s"), after + u("数量"), 10},
                      {QStringLiteral("storename"), u("仓库"), 8},
                      {QStringLiteral("weight"), moved + u("重量"), 9},
                      {QStringLiteral("weights"), u("库存重量"), 9},
                      {QStringLiteral("weight_s"), after + u("重量"), 10},
                      {QStringLiteral("quantityp"), u("数量/斤"), 8}});
}

// Runs on every show. Edit5 is empty when AQoutdetail is closed, has no current row or lacks a
// mainintno field.
void TFrmddetail::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    kit::db::Dataset& line = *dm_.AQoutdetail;
    Edit5->setText(line.isOpen() && line.current() >= 0 && line.findField(QStringLiteral("mainintno"))
                       ? line.fieldByName(QStringLiteral("mainintno")).asString()
                       : QString());
}

// r lives only until the lambda returns, so the preview works on it within that call; the check
// box state decides the mould captions.
void TFrmddetail::ToolButton2Click() {
    kit::guarded([this] {
        auto r = usageReport(dm_, CheckBox1->isChecked());
        reports::showPreview(*r, this);
    });
}

// Replaces the query on every call: setSql sets the select, addSql appends the WHERE, and p1 is
// bound before the open.
void prepareUsageRows(app::Tfrdm& dm, const QString& documentNo) {
    kit::db::Dataset& d = *dm.AQplandetail2;
    d.setSql(QStringLiteral("select * from mddetail"));
    d.addSql(QStringLiteral("WHERE (mainid1=:p1)"));
    d.setParam(QStringLiteral("p1"), documentNo);
    d.open();
}

// The window is created without a parent and passed to openModal; the rows are loaded before it is
// constructed.
void openUsageView(app::Tfrdm& dm, QWidget* opener, const QString& documentNo) {
    prepareUsageRows(dm, documentNo);
    kit::ui::openModal(opener, new TFrmddetail(dm));
}

} // namespace masterdata::usage
