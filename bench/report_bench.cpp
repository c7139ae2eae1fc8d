// A partner ledger of 10,000 lines (A4 landscape, fourteen ruled columns, column sums and
// a page footer): laying it out, writing it to PDF, and both. Layout should be a small
// part of the whole; the PDF writer sets the pace. The report reads its lines forward and
// writes each page as it is laid out: the peak memory of an export stays flat however long
// the ledger is.
#include "bench_util.h"
#include "kit/db/Connection.h"
#include "kit/db/Dataset.h"
#include "kit/db/Transaction.h"
#include "kit/report/Export.h"
#include "kit/report/Report.h"
#include "../tests/kit/report/ledger_layout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kit::report;

namespace {

constexpr int kRows = 10000;

struct Fixture {
    QTemporaryDir dir;
    kit::db::Connection con;
    std::unique_ptr<kit::db::Dataset> company, provider, detail;
    std::unique_ptr<Report> report;
};

// Made on first use; freed by main before the application object goes.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture() {
    std::unique_ptr<Fixture>& f = g_fixture;
    if (f) return *f;
    f = std::make_unique<Fixture>();
    f->con.open(QDir(f->dir.path()).filePath("ledger.db"));
    f->con.execRaw("CREATE TABLE company (name VARCHAR(100), addr VARCHAR(100), tel VARCHAR(100))");
    f->con.execRaw("INSERT INTO company VALUES ('东莞市长安玩具厂', '广东省东莞市长安镇振安路18号', '0769-85551234')");
    f->con.execRaw("CREATE TABLE provider (id VARCHAR(10), name VARCHAR(40), tel VARCHAR(20), remark TEXT)");
    f->con.execRaw("INSERT INTO provider VALUES ('P001', '宏达塑胶有限公司', '0769-88886666', '月结三十天')");
    f->con.execRaw("CREATE TABLE custtotal1 (billdate DATE, billname VARCHAR(20), sphh VARCHAR(20), spmc VARCHAR(40), "
                   "unit VARCHAR(10), sl DOUBLE, ss DOUBLE, sl_j DOUBLE, js DOUBLE, dj_n DOUBLE, amount DOUBLE, "
                   "deduck DOUBLE, pay DOUBLE, rest DOUBLE)");
    kit::db::Transaction t(f->con);
    f->con.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :p1) "
                "INSERT INTO custtotal1 SELECT date('2009-01-01', '+' || (i / 30) || ' days'), "
                "CASE i % 3 WHEN 0 THEN '采购入料' WHEN 1 THEN '采购退料' ELSE '付款' END, 'M' || (i % 500), "
                "'塑料粒子' || (i % 500), '公斤', i % 50, (i % 50) * 0.5, i % 7, i % 11, 1.25, (i % 50) * 1.25, "
                "i % 5, i % 13, i * 0.75 FROM n",
                {{"p1", kRows}});
    t.commit();
    auto money = [](const char* n) { return kit::db::FieldDef{n, kit::db::FieldType::Double, 0, {}, "0.00"}; };
    f->company = std::make_unique<kit::db::Dataset>(f->con, "ATcompany");
    f->company->setTableName("company");
    f->company->open();
    f->provider = std::make_unique<kit::db::Dataset>(f->con, "AQprovider");
    f->provider->setSql("select * from provider");
    f->provider->open();
    f->detail = std::make_unique<kit::db::Dataset>(f->con, "AQoutdetail");
    f->detail->declareFields({{"billdate", kit::db::FieldType::Date}, money("sl"), money("ss"), money("sl_j"), money("js"),
                              money("dj_n"), money("amount"), money("deduck"), money("pay"), money("rest")});
    f->detail->setSql("select * from custtotal1 order by rowid");
    f->detail->open();
    f->report = std::make_unique<Report>(fabtest::ledgerLayout());
    f->report->setDataset(*f->company);
    f->report->setDataset(*f->provider);
    f->report->setDataset(*f->detail);
    f->report->setText("QRLabel17", "汇总日期从2009-01-01到2009-12-31");
    return *f;
}

void BM_LedgerLayout(benchmark::State& state) {
    Fixture& f = fixture();
    int pages = 0;
    for (auto _ : state) pages = f.report->prepare();
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LedgerPdf(benchmark::State& state) {
    Fixture& f = fixture();
    f.report->prepare();
    auto doc = f.report->document();
    const QString out = QDir(f.dir.path()).filePath("ledger.pdf");
    for (auto _ : state) writePdf(*doc, out);
    state.counters["pages"] = doc->pageCount();
    state.counters["pages/s"] = benchmark::Counter(doc->pageCount(), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MiB"] = QFileInfo(out).size() / 1048576.0;
}

// Both, as the preview's export does; reports the share of the time spent laying out.
void BM_LedgerLayoutAndPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = QDir(f.dir.path()).filePath("ledger2.pdf");
    double layoutNs = 0, pdfNs = 0;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        pages = f.report->prepare();
        layoutNs += t.nsecsElapsed();
        t.restart();
        writePdf(*f.report->document(), out);
        pdfNs += t.nsecsElapsed();
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["layout_share"] = layoutNs / (layoutNs + pdfNs);
}

// The report's own export: lines read forward, each page written as soon as it is laid out.
// Reports the peak resident memory above what the program held before the export.
void BM_LedgerExportPdfMemory(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = QDir(f.dir.path()).filePath("ledger3.pdf");
    double peak = 0;
    for (auto _ : state) peak = std::max(peak, fabbench::peakAboveBaselineMb([&] { f.report->exportPdf(out); }));
    state.counters["pages"] = f.report->pageCount();
    state.counters["lines"] = kRows;
    state.counters["peak_MB"] = peak;
    // For comparison: preparing the pages for the preview keeps every page.
    state.counters["prepare_peak_MB"] = fabbench::peakAboveBaselineMb([&] { f.report->prepare(); });
}

} // namespace

BENCHMARK(BM_LedgerExportPdfMemory)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LedgerLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerLayoutAndPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_fixture.reset();
    return 0;
}
