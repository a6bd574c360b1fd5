// Speed of the analysis of one draw (exact enumeration of a pool's subsets, simulated draws) and
// of the outlook over many draws.
#include "core/analysis/analysis.h"
#include "core/bench/cases.h"
#include "core/plan/plan.h"

#include "tests/reference.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace lorvik;

using bench::randomList;

Plan multipleOver(int playType, int count)
{
    return reference::multiple(playType, reference::range(1, count));
}

void exact(benchmark::State &state, int pool, int tickets)
{
    const Plan plan = randomList(pool, tickets, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(analyze(plan).expected);
    // Subsets of the pool walked.
    state.SetItemsProcessed(state.iterations() * (qint64(1) << pool));
}

void BM_ExactPool20_200Tickets(benchmark::State &state)
{
    exact(state, 20, 200);
}
BENCHMARK(BM_ExactPool20_200Tickets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExactPool24_500Tickets(benchmark::State &state)
{
    exact(state, 24, 500);
}
BENCHMARK(BM_ExactPool24_500Tickets)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10 million draws against 1,000 tickets over 60 numbers.
void BM_Simulated10M_1000Tickets(benchmark::State &state)
{
    const Plan plan = randomList(60, 1000, 21);
    qint64 draws = 0;
    for (auto _ : state) {
        const Analysis a = analyze(plan);
        draws += a.simulatedDraws;
        benchmark::DoNotOptimize(a.winChance);
    }
    // Ticket checks.
    state.SetItemsProcessed(draws * plan.tickets.size());
}
BENCHMARK(BM_Simulated10M_1000Tickets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The outlook over 10,000 draws, the most the slip allows.
void outlookOf(benchmark::State &state, const Plan &plan)
{
    const Analysis a = analyze(plan);
    for (auto _ : state)
        benchmark::DoNotOptimize(outlook(a.oneDraw, a.cost, 10000).aheadChance);
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["amounts"] = a.oneDraw.amountTenths.size();
}

// One ticket of each play type, the argument.
void BM_Outlook10k_OneTicket(benchmark::State &state)
{
    outlookOf(state, multipleOver(int(state.range(0)), int(state.range(0))));
}
BENCHMARK(BM_Outlook10k_OneTicket)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Outlook10k_Multiple6of10(benchmark::State &state)
{
    outlookOf(state, multipleOver(6, 10));
}
BENCHMARK(BM_Outlook10k_Multiple6of10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Outlook10k_Multiple5of10(benchmark::State &state)
{
    outlookOf(state, multipleOver(5, 10));
}
BENCHMARK(BM_Outlook10k_Multiple5of10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Many amounts: an exact list over 20 numbers (about 200,000 amounts) and a simulated one over
// 60 numbers (about 50,000).
void BM_Outlook10k_List20(benchmark::State &state)
{
    outlookOf(state, randomList(20, 200, 20));
}
BENCHMARK(BM_Outlook10k_List20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Outlook10k_Simulated60(benchmark::State &state)
{
    outlookOf(state, randomList(60, 1000, 21));
}
BENCHMARK(BM_Outlook10k_Simulated60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
