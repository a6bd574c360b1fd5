// Speed of listing, exporting and checking plans: 导出 streams millions of tickets, and a ticket
// list is checked against years of draws.
#include "app/files/planfiles.h"
#include "core/files/historycheck.h"
#include "core/files/ticketlist.h"
#include "core/plan/parse.h"
#include "core/plan/plan.h"
#include "core/random/random.h"
#include "core/threads/workers.h"

#include "tests/reference.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace
{

using namespace lorvik;

// Each benchmark prepares its plan and draws before the timing loop, so only the listing, the
// export or the check is measured. The 7-over-35 plan is built once and shared by the listing and
// the export, which both report iterations times ticketCount as items, so their rates compare
// ticket for ticket. The other benchmarks build their own plans, and random input comes from fixed
// seeds, so every run sees the same data.
Plan multipleOver(int playType, int count)
{
    return reference::multiple(playType, reference::range(1, count));
}

// 选7 over 35 numbers: 6,724,520 tickets.
const Plan &exportPlan()
{
    static const Plan plan = multipleOver(7, 35);
    return plan;
}

void BM_ListingTickets_7_over_35(benchmark::State &state)
{
    const Plan &plan = exportPlan();
    for (auto _ : state) {
        quint64 sum = 0;
        forEachTicket(plan, [&](const NumberSet &ticket) {
            // The sum gives the walk a result that DoNotOptimize keeps alive; its value does not
            // matter, and unsigned wrap-around is harmless.
            sum += ticket.low;
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ticketCount(plan));
}
BENCHMARK(BM_ListingTickets_7_over_35)->Unit(benchmark::kMillisecond);

void BM_ExportTickets_7_over_35(benchmark::State &state)
{
    const Plan &plan = exportPlan();
    const QString path = QDir::temp().filePath(QStringLiteral("lorvik-bench-export.txt"));
    for (auto _ : state) {
        const Fault fault = exportTickets(plan, path);
        if (fault) {
            // SkipWithError does not leave the loop by itself, so the break must follow it.
            state.SkipWithError(text::fault(fault).c_str());
            break;
        }
    }
    QFile::remove(path);
    state.SetItemsProcessed(state.iterations() * ticketCount(plan));
    state.SetBytesProcessed(state.iterations() * exportSize(plan));
}
BENCHMARK(BM_ExportTickets_7_over_35)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TicketAt_10_over_80(benchmark::State &state)
{
    const Plan plan = multipleOver(10, 80);
    const qint64 count = ticketCount(plan);
    qint64 rank = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ticketAt(plan, rank));
        // The stride spreads the lookups over the whole range, and the modulo keeps each rank
        // below count. With C(80, 10) = 1,646,492,110,120 tickets the ranks run 0, 982451653,
        // 1964903306 and first wrap at step 1676, to 96860308.
        rank = (rank + 982451653) % count;
    }
}
BENCHMARK(BM_TicketAt_10_over_80);

void BM_CheckPlanClosedForm_10_over_80(benchmark::State &state)
{
    const Plan plan = multipleOver(10, 80);
    Random random(1);
    const NumberSet draw = randomDraw(random);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkPlan(plan, draw).prize());
}
BENCHMARK(BM_CheckPlanClosedForm_10_over_80);

// 10,000 draws against 100,000 tickets of every play type.
void BM_CheckHistory_10k_draws_100k_tickets(benchmark::State &state)
{
    Random random(2024);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    for (int i = 0; i < 100'000; ++i)
        plan.tickets.push_back(randomNumbers(random, 1 + int(random.below(10))));
    std::vector<Draw> draws;
    for (int i = 0; i < 10'000; ++i)
        draws.push_back({std::to_string(i + 1), randomDraw(random)});
    for (auto _ : state)
        benchmark::DoNotOptimize(checkHistory(plan, draws, defaultThreads()).size());
    // An item is one ticket against one draw: 100,000 x 10,000 = 1,000,000,000 per iteration.
    state.SetItemsProcessed(state.iterations() * qint64(plan.tickets.size()) * draws.size());
}
// Wall time is used because the check is given several threads, whose work the calling thread's
// CPU time would leave out.
BENCHMARK(BM_CheckHistory_10k_draws_100k_tickets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
