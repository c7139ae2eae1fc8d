#include "documents/DocumentPrint.h"

#include "app/DataModule.h"
#include "app/State.h"
#include "documents/engine/DocumentRights.h"
#include "documents/engine/Records.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "masterdata/reports/PreviewHook.h"

#include <QHash>

namespace documents {

namespace {
QHash<QString, LayoutFactory>& layouts() {
    static QHash<QString, LayoutFactory> l;
    return l;
}

// The header dataset the layouts print from, kept by the report that uses it.
struct HeaderHolder {
    explicit HeaderHolder(kit::db::Connection& con) : ds(con, QStringLiteral("AQoutlist")) {}
    kit::db::Dataset ds;
};

class DocumentReport : public kit::report::Report {
public:
    DocumentReport(kit::report::Layout l, std::unique_ptr<HeaderHolder> h) : Report(std::move(l)), header(std::move(h)) {}
    std::unique_ptr<HeaderHolder> header;
};

void pointLines(kit::db::Dataset& lines, const Family& f, const QString& key, bool withoutCarried) {
    lines.close();
    lines.setSql(QStringLiteral("select * from %1 where mainintno=:p1%2")
                     .arg(checkedName(f.lineTable), withoutCarried ? QStringLiteral(" and spmc<>:p2") : QString()));
    lines.setParam(QStringLiteral("p1"), key);
    if (withoutCarried) lines.setParam(QStringLiteral("p2"), carriedForwardText());
    lines.open();
}
} // namespace

void registerLayout(const QString& name, LayoutFactory factory) { layouts().insert(name, std::move(factory)); }

bool hasLayout(const QString& name) { return layouts().contains(name); }

QString printLayoutName(const Family& family, bool accounting) {
    if (accounting || family.print.quantityOnly.isEmpty()) return family.print.priced;
    return family.print.quantityOnly;
}

std::unique_ptr<kit::report::Report> documentReport(app::Tfrdm& dm, const Family& family, const QString& key, const Operator& op) {
    const bool accounting = accountingOn(dm.ADOCon);
    const QString name = printLayoutName(family, accounting);
    auto it = layouts().constFind(name);
    if (it == layouts().constEnd()) throw kit::Error(QStringLiteral("打印格式 %1 没有安装").arg(name));

    pointLines(*dm.AQoutdetail, family, key, family.print.withoutCarriedForward);
    auto header = std::make_unique<HeaderHolder>(dm.ADOCon);
    header->ds.setSql(QStringLiteral("select * from %1 where intno=:p1").arg(checkedName(family.headerTable)));
    header->ds.setParam(QStringLiteral("p1"), key);
    header->ds.open();
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();

    auto r = std::make_unique<DocumentReport>(it.value()(), std::move(header));
    r->setDataset(*dm.AQoutdetail);
    r->setDataset(QStringLiteral("AQoutlist"), &r->header->ds);
    r->setDataset(*dm.ATcompany);
    const bool priced = name == family.print.priced && !family.print.quantityOnly.isEmpty();
    if (priced) {
        for (const QString& e : family.print.blankAlways) r->unbind(e);
        for (const QString& e : family.print.emptyCaptionsAlways) r->setText(e, QString());
        if (!op.roleA())
            for (const QString& e : family.print.blankUnlessRoleA) r->unbind(e);
    }
    const QString company = dm.ATcompany->isEmpty() ? QString() : dm.ATcompany->fieldByName(QStringLiteral("name")).asString();
    r->setText(QStringLiteral("QRLabel15"), company.trimmed() + family.print.titleSuffix);
    if (!family.print.partnerCaption.isEmpty()) r->setText(QStringLiteral("QRLabel8"), family.print.partnerCaption);
    r->setText(QStringLiteral("QRLabel28"), op.name);
    const int pages = r->prepare();
    app::state().reportPageCount = pages;
    r->setText(QStringLiteral("QRLabel25"), QStringLiteral("共  %1 页").arg(pages));
    r->prepare();
    return r;
}

void printDocument(app::Tfrdm& dm, const Family& family, const QString& key, const Operator& op, QWidget* parent) {
    struct Reread {
        app::Tfrdm& dm;
        const Family& f;
        const QString& key;
        ~Reread() {
            try {
                pointLines(*dm.AQoutdetail, f, key, false);
            } catch (const std::exception&) {
            }
        }
    } reread{dm, family, key};
    auto r = documentReport(dm, family, key, op);
    masterdata::reports::showPreview(*r, parent);
}

} // namespace documents
