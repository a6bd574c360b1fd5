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
        QString refusal, error;
        auto store = DrawStore::open(file, &refusal);
        lorvik::Random random(2026);
        std::vector<lorvik::StoredDraw> draws;
        for (int i = 0; i < kDraws; ++i)
            draws.push_back(
                {std::to_string(2000000 + i), "2026-01-01", lorvik::randomDraw(random)});
        store->add(draws, &error);
        return file;
    }();
    return path;
}

DrawStore &openedStore()
{
    static QString refusal;
    static std::unique_ptr<DrawStore> store = DrawStore::open(storePath(), &refusal);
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
        QString refusal;
        auto store = DrawStore::open(storePath(), &refusal);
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
