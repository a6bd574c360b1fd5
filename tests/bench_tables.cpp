// Speed of the counting and of building the largest tables, beside the floor: filling a table
// of the same size with plain items.
#include "gamerules.h"
#include "mainwindow.h"
#include "ticketcounts.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace
{

// Measures table building through the real main window: the benchmarks invoke its methods by name,
// and find its table and combo boxes at run time. Those names, signatures and cell positions are
// not checked by the compiler, so a change in the window has to be matched here by hand. The
// counting benchmarks call the library directly and need no window. main creates the window and
// sets this pointer before running anything.
MainWindow *mainWindow = nullptr;  // made in main, after the application object

MainWindow &window()
{
    return *mainWindow;
}

QTableWidget *table()
{
    // The search goes through the window's children by object name on each call and gives null if
    // none matches, so callers depend on that name.
    return window().findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

void fillPlainTable(QTableWidget *target, int rows, int columns)
{
    target->clear();
    target->setRowCount(rows);
    target->setColumnCount(columns);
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

void BM_FushiCounts_AllPlayTypes_over_80(benchmark::State &state)
{
    // One iteration covers all play types, so the time is for the whole set. Type 6 still goes
    // through fushiCounts, while type 7 and above take fushiCountsZeroHit.
    for (auto _ : state)
        for (int p = 1; p <= lorvik::kPlayTypes; ++p)
            benchmark::DoNotOptimize(p >= 7 ? lorvik::fushiCountsZeroHit(p, 80)
                                            : lorvik::fushiCounts(p, 80));
}
BENCHMARK(BM_FushiCounts_AllPlayTypes_over_80);

void BM_FushiTable_10_over_80(benchmark::State &state)
{
    for (auto _ : state) {
        qint64 cost = 0;
        // The window lives on the calling thread, so the call is direct and cost is filled when it
        // returns. The argument types must match the method's signature; otherwise invokeMethod
        // returns false and nothing is built.
        QMetaObject::invokeMethod(&window(), "fillFushiTable", Q_RETURN_ARG(qint64, cost),
                                  Q_ARG(int, 10), Q_ARG(int, 80));
        benchmark::DoNotOptimize(cost);
    }
}
BENCHMARK(BM_FushiTable_10_over_80)->Unit(benchmark::kMicrosecond);

void BM_FushiAllTable_over_80(benchmark::State &state)
{
    for (auto _ : state)
        QMetaObject::invokeMethod(&window(), "buildFushiAllTable", Q_ARG(int, 80));
}
BENCHMARK(BM_FushiAllTable_over_80)->Unit(benchmark::kMicrosecond);

void BM_DantuoCounts_10_1_79(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lorvik::dantuoCountsZeroHit(10, 1, 79));
}
BENCHMARK(BM_DantuoCounts_10_1_79);

void BM_DantuoTable_10_1_79(benchmark::State &state)
{
    for (auto _ : state) {
        qint64 cost = 0;
        QMetaObject::invokeMethod(&window(), "fillDantuoTable", Q_RETURN_ARG(qint64, cost),
                                  Q_ARG(int, 10), Q_ARG(int, 1), Q_ARG(int, 79));
        benchmark::DoNotOptimize(cost);
    }
}
BENCHMARK(BM_DantuoTable_10_1_79)->Unit(benchmark::kMicrosecond);

// Choosing another banker-hit count in the combo box at (row, column) rewrites the data rows.
void switchBankerHits(benchmark::State &state, int row, int column)
{
    // The position must hold a combo box, or the cast gives null. The pointer is fetched once and
    // kept for the loop, which relies on a switch leaving this combo box in place.
    auto *combo = qobject_cast<QComboBox *>(table()->cellWidget(row, column));
    int index = 0;
    // A combo box signals a change only when its index differs from the current one, so the index
    // alternates 1, 0, 1 instead of repeating. The box needs at least two entries for this.
    for (auto _ : state)
        combo->setCurrentIndex(index ^= 1);
}

void BM_DantuoComboSwitch_10_1_79(benchmark::State &state)
{
    qint64 cost = 0;
    // Filling the table first puts the combo box in place and keeps the build out of the measured
    // time.
    QMetaObject::invokeMethod(&window(), "fillDantuoTable", Q_RETURN_ARG(qint64, cost),
                              Q_ARG(int, 10), Q_ARG(int, 1), Q_ARG(int, 79));
    switchBankerHits(state, 2, 0);
}
BENCHMARK(BM_DantuoComboSwitch_10_1_79)->Unit(benchmark::kMicrosecond);

void BM_DantuoAllTable_80_1(benchmark::State &state)
{
    for (auto _ : state)
        QMetaObject::invokeMethod(&window(), "buildDantuoAllTable", Q_ARG(int, 80), Q_ARG(int, 1));
}
BENCHMARK(BM_DantuoAllTable_80_1)->Unit(benchmark::kMicrosecond);

void BM_DantuoAllComboSwitch_80_1(benchmark::State &state)
{
    QMetaObject::invokeMethod(&window(), "buildDantuoAllTable", Q_ARG(int, 80), Q_ARG(int, 1));
    // Rows and columns count from 0, so this is the fifth row and twelfth column, not the cell
    // used for the single bet's table.
    switchBankerHits(state, 4, 11);
}
BENCHMARK(BM_DantuoAllComboSwitch_80_1)->Unit(benchmark::kMicrosecond);

void BM_PlainTableFloor(benchmark::State &state)
{
    // The table is looked up again in each iteration, so the floor includes that search.
    for (auto _ : state)
        fillPlainTable(table(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_PlainTableFloor)
    ->Args({83, 9})   // multiple bet 10 over 80
    ->Args({85, 12})  // either scheme over 80 numbers
    ->Args({82, 10})  // banker-drag 10 with 1 banker and 79 drags
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // This must come before QApplication, which reads the variable while starting up; a platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window needs a live application, so it is created after app and, being a local,
    // destroyed before it.
    MainWindow instance;
    mainWindow = &instance;
    // Qt has already taken its own options out of argv by now, so the benchmark library sees only
    // what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
