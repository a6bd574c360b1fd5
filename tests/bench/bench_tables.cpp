// Speed of computing the bets and of building the largest tables, beside the floor: filling a
// table of the same size with plain items.
#include "core/bets/bet.h"
#include "core/bets/ticketcounts.h"
#include "gui/bets/dantuoschemeview.h"
#include "gui/bets/dantuoview.h"
#include "gui/bets/fushischemeview.h"
#include "gui/bets/fushiview.h"
#include "gui/common/gamerules.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace
{

// Times the bet computations alone and then the views that show them, with a plain fill of similar
// size for comparison. The table benchmarks compute their bet inside the loop, so their figures
// include that cost as well as the widget work. All of them draw into one table that main owns and
// publishes through this pointer, which therefore has to be set before any benchmark runs.
QTableWidget *sharedTable = nullptr;  // made in main, after the application object

// The table as a bet view finds it: emptied, as the window's reset leaves it.
QTableWidget *emptyTable()
{
    sharedTable->clear();
    // QTableWidget::clear() removes items and headers but keeps merged cells, so without this call
    // the spans of the previous view would carry over into the next one.
    sharedTable->clearSpans();
    return sharedTable;
}

void fillPlainTable(QTableWidget *target, int rows, int columns)
{
    // The table owns its items, so from the second iteration on this deletes those of the previous
    // fill, and the floor includes that cost.
    target->clear();
    target->setRowCount(rows);
    target->setColumnCount(columns);
    // Numbering the cells row by row gives each its own text: with 9 columns, row 1, column 2
    // shows 11.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            target->setItem(row, column,
                            new QTableWidgetItem(QString::number(row * columns + column)));
}

void BM_FushiCounts_10_over_80(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lorvik::fushiCountsZeroHit(10, 80));
}
BENCHMARK(BM_FushiCounts_10_over_80);

void BM_MultipleBet_10_over_80(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lorvik::multipleBet(10, 80));
}
BENCHMARK(BM_MultipleBet_10_over_80)->Unit(benchmark::kMicrosecond);

void BM_MultipleScheme_over_80(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lorvik::multipleScheme(80));
}
BENCHMARK(BM_MultipleScheme_over_80)->Unit(benchmark::kMicrosecond);

void BM_FushiTable_10_over_80(benchmark::State &state)
{
    for (auto _ : state)
        FushiView(emptyTable(), lorvik::multipleBet(10, 80)).build();
}
BENCHMARK(BM_FushiTable_10_over_80)->Unit(benchmark::kMicrosecond);

void BM_FushiSchemeTable_over_80(benchmark::State &state)
{
    for (auto _ : state)
        FushiSchemeView(emptyTable(), lorvik::multipleScheme(80)).build();
}
BENCHMARK(BM_FushiSchemeTable_over_80)->Unit(benchmark::kMicrosecond);

void BM_DantuoCounts_10_1_79(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lorvik::dantuoCountsZeroHit(10, 1, 79));
}
BENCHMARK(BM_DantuoCounts_10_1_79);

void BM_DantuoTable_10_1_79(benchmark::State &state)
{
    for (auto _ : state)
        DantuoView(emptyTable(), lorvik::bankerDragBet(10, 1, 79)).build();
}
BENCHMARK(BM_DantuoTable_10_1_79)->Unit(benchmark::kMicrosecond);

// Choosing another banker-hit count rewrites the data rows.
template <typename View> void switchBankerHits(benchmark::State &state, View &view)
{
    // The full build stays outside the loop, so only the rewriting of rows is timed, on a table
    // that is already filled.
    view.build();
    int hits = 0;
    // The count alternates 1, 0, 1, 0, so each iteration asks for a different one than the last.
    // With the single banker used here, these are the only possible hit counts.
    for (auto _ : state)
        view.showBankerHits(hits ^= 1);
}

void BM_DantuoComboSwitch_10_1_79(benchmark::State &state)
{
    // One view lives through the whole loop, unlike in BM_DantuoTable_10_1_79, where each
    // iteration makes a new one.
    DantuoView view(emptyTable(), lorvik::bankerDragBet(10, 1, 79));
    switchBankerHits(state, view);
}
BENCHMARK(BM_DantuoComboSwitch_10_1_79)->Unit(benchmark::kMicrosecond);

void BM_DantuoSchemeTable_80_1(benchmark::State &state)
{
    for (auto _ : state)
        DantuoSchemeView(emptyTable(), lorvik::bankerDragScheme(80, 1)).build();
}
BENCHMARK(BM_DantuoSchemeTable_80_1)->Unit(benchmark::kMicrosecond);

void BM_DantuoSchemeComboSwitch_80_1(benchmark::State &state)
{
    DantuoSchemeView view(emptyTable(), lorvik::bankerDragScheme(80, 1));
    switchBankerHits(state, view);
}
BENCHMARK(BM_DantuoSchemeComboSwitch_80_1)->Unit(benchmark::kMicrosecond);

void BM_PlainTableFloor(benchmark::State &state)
{
    for (auto _ : state)
        fillPlainTable(sharedTable, static_cast<int>(state.range(0)),
                       static_cast<int>(state.range(1)));
}
BENCHMARK(BM_PlainTableFloor)
    ->Args({83, 9})   // multiple bet 10 over 80
    ->Args({85, 12})  // either scheme over 80 numbers
    ->Args({82, 10})  // banker-drag 10 with 1 banker and 79 drags
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the default has to be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication removes the arguments it recognises from argc and argv, leaving the rest for
    // benchmark::Initialize.
    QApplication app(argc, argv);
    // Declared after the application, the table is destroyed before it, as Qt requires of widgets.
    QTableWidget table;
    sharedTable = &table;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
