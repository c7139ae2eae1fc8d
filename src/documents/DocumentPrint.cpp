/*
 * Keeps a registry of report builders keyed by a family's priced layout name and builds a
 * document's report from it. documentReport points the data module's line dataset at the
 * document's lines, opens a header dataset of its own on the header row, copies the module header
 * dataset's display formats onto it, and passes lines, header, company row and the priced choice
 * to the registered builder. The family's labels and print adjustment are then applied to the
 * built report. printDocument shows that report in the preview and afterwards, on every exit path,
 * points the line dataset at all of the document's lines again.
 */
#include "documents/DocumentPrint.h"

#include "app/DataModule.h"
#include "documents/DocumentForm.h"
#include "documents/engine/DocumentRights.h"
#include "documents/engine/Records.h"
#include "kit/report/Report.h"
#include "kit/sys/Errors.h"
#include "masterdata/reports/PreviewHook.h"

#include <QHash>

namespace documents {

namespace {
// A function-local static, so there is one registry for the process, created on first use.
QHash<QString, DocumentReportBuilder>& builders() {
    static QHash<QString, DocumentReportBuilder> b;
    return b;
}

// The dataset is closed before the new SQL is set. Rows are those whose mainintno equals the key.
// With withoutCarried the carried-forward line is left out by the spmc<>:p2 filter.
void pointLines(kit::db::Dataset& lines, const Family& f, const QString& key, bool withoutCarried) {
    lines.close();
    lines.setSql(QStringLiteral("select * from %1 where mainintno=:p1%2")
                     .arg(checkedName(f.lineTable), withoutCarried ? QStringLiteral(" and spmc<>:p2") : QString()));
    lines.setParam(QStringLiteral("p1"), key);
    if (withoutCarried) lines.setParam(QStringLiteral("p2"), carriedForwardText());
    lines.open();
}
} // namespace

QString companyName(kit::db::Dataset* c) {
    if (!c) return QString();
    if (!c->isOpen()) c->open();
    // An open company dataset with no row yields an empty name, as a null dataset does.
    if (c->isEmpty()) return QString();
    return c->fieldByName(QStringLiteral("name")).asString();
}

void registerDocumentPrint(const QString& pricedLayout, DocumentReportBuilder builder) {
    // QHash::insert replaces the builder of a layout that was already registered.
    builders().insert(pricedLayout, std::move(builder));
}

bool hasDocumentPrint(const QString& pricedLayout) { return builders().contains(pricedLayout); }

DocumentReport::DocumentReport() = default;
DocumentReport::DocumentReport(DocumentReport&&) noexcept = default;
DocumentReport::~DocumentReport() = default;

DocumentReport documentReport(app::Tfrdm& dm, const Family& family, const QString& key, const Operator& op, DocumentForm* form) {
    auto it = builders().constFind(family.print.priced);
    // An unregistered layout throws before any dataset is touched.
    if (it == builders().constEnd()) throw kit::Error(QStringLiteral("打印格式 %1 没有安装").arg(family.print.priced));
    // Example: with accounting off and a quantity-only layout named, priced is false. With no
    // quantity-only layout it is true even with accounting off.
    const bool priced = accountingOn(dm.ADOCon) || family.print.quantityOnly.isEmpty();

    kit::db::Dataset& lines = *dm.dataset(family.form.lineDataset);
    pointLines(lines, family, key, family.print.withoutCarriedForward);
    DocumentReport d;
    // The report gets a separate dataset, so the module's own header dataset stays where it was.
    d.header = std::make_unique<kit::db::Dataset>(dm.ADOCon, family.form.headerDataset);
    d.header->setSql(QStringLiteral("select * from %1 where intno=:p1").arg(checkedName(family.headerTable)));
    d.header->setParam(QStringLiteral("p1"), key);
    d.header->open();
    // The header prints with the display formats of the data module's header dataset.
    for (kit::db::Field* f : dm.dataset(family.form.headerDataset)->declaredFields())
        if (kit::db::Field* mine = d.header->findField(f->name())) mine->setDisplayFormat(f->displayFormat());
    if (!dm.ATcompany->isOpen()) dm.ATcompany->open();
    d.report = it.value()({&lines, d.header.get(), dm.ATcompany, priced, family, op});
    for (const PrintLabel& l : family.print.labels) {
        QString text = l.text;
        // The header field is appended, trimmed, only when a field is named and the header has a
        // row.
        if (!l.headerField.isEmpty() && !d.header->isEmpty()) text += d.header->fieldByName(l.headerField).asString().trimmed();
        d.report->setText(l.name, text);
    }
    if (family.print.adjust) family.print.adjust(*d.report, form, priced);
    return d;
}

void printDocument(app::Tfrdm& dm, const Family& family, const QString& key, const Operator& op, QWidget* parent) {
    // The destructor also runs while an exception from documentReport or the preview unwinds. Its
    // own exceptions are swallowed, because throwing during unwinding would end the program.
    struct Reread {
        app::Tfrdm& dm;
        const Family& f;
        const QString& key;
        ~Reread() {
            try {
                pointLines(*dm.dataset(f.form.lineDataset), f, key, false);
            } catch (const std::exception&) {
            }
        }
    } reread{dm, family, key};
    // qobject_cast gives null when the parent is not a DocumentForm, so the adjustment then gets
    // no form.
    DocumentReport d = documentReport(dm, family, key, op, qobject_cast<DocumentForm*>(parent));
    masterdata::reports::showPreview(*d.report, parent);
}

} // namespace documents
