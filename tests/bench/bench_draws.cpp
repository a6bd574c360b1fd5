// The draw store at 100,000 draws: opening it (read once into memory), and each of its views as
// the window opens them from memory: the table built and fitted to its text, and for 号码走势 the
// figures counted and the charts drawn.
#include "app/files/drawstore.h"
#include "core/draws/trend.h"
#include "core/plan/parse.h"
#include "core/random/random.h"
#include "gui/analysis/chartpanel.h"
#include "gui/common/tablecells.h"
#include "gui/draws/drawviews.h"

#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

constexpr int kDraws = 100000;

// A store of kDraws random draws, made once.
const QString &storePath()
{
    static QTemporaryDir directory;
    static const QString path = [] {
        const QString file = directory.filePath(QStringLiteral("draws.sqlite"));
        auto store = DrawStore::open(file).store;
        lorvik::Random random(2026);
        std::vector<lorvik::Draw> draws;
        for (int i = 0; i < kDraws; ++i) {
            lorvik::Draw draw;
            draw.id = std::to_string(2000000 + i);
            draw.date = "2026-01-01";
            draw.numbers = lorvik::randomDraw(random);
            draw.hasIssue = true;
            draws.push_back(draw);
        }
        store->import(draws);
        return file;
    }();
    return path;
}

DrawStore &openedStore()
{
    static std::unique_ptr<DrawStore> store = DrawStore::open(storePath()).store;
    return *store;
}

// Made after the application object and left to the end of the process, as the window's is.
QTableWidget &table()
{
    static auto *widget = new QTableWidget;
    return *widget;
}

void emptyTable()
{
    table().clear();
    table().clearSpans();
}

void BM_OpenStore_100k(benchmark::State &state)
{
    storePath();
    for (auto _ : state) {
        auto store = DrawStore::open(storePath()).store;
        benchmark::DoNotOptimize(store->draws().size());
    }
}
BENCHMARK(BM_OpenStore_100k)->Unit(benchmark::kMillisecond);

void BM_DrawsView_100k(benchmark::State &state)
{
    DrawStore &store = openedStore();
    for (auto _ : state) {
        emptyTable();
        DrawsView view(&table(), store.draws());
        view.build();
        cells::fitToText(&table());
    }
}
BENCHMARK(BM_DrawsView_100k)->Unit(benchmark::kMillisecond);

void BM_TrendView_All_100k(benchmark::State &state)
{
    DrawStore &store = openedStore();
    static auto *charts = new ChartPanel;
    for (auto _ : state) {
        std::vector<lorvik::NumberSet> numbers;
        numbers.reserve(store.draws().size());
        for (const lorvik::StoredDraw &draw : store.draws())
            numbers.push_back(draw.numbers);
        emptyTable();
        const lorvik::Trend trend = lorvik::trendOf(numbers, 0);
        charts->showTrend(trend);
        TrendView view(&table(), trend, 3, [](int) {});
        view.build();
        cells::fitToText(&table());
    }
}
BENCHMARK(BM_TrendView_All_100k)->Unit(benchmark::kMillisecond);

}  // namespace
