// Speed of the exact check of reduced bets: coverings (every t-set on a ticket) and lotto designs
// (no m-set without a covered t-set), on sets the search finds; and of reading and checking the
// shipped store.
#include "core/wheel/check.h"
#include "core/wheel/search.h"
#include "core/wheel/shipped.h"
#include "core/wheel/store.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using namespace lorvik;

void check(benchmark::State &state, const WheelParams &params)
{
    WheelSearch search;
    search.steps = 20000;
    const std::vector<WheelTicket> tickets = searchWheel(params, search);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkWheel(params, tickets).holds);
    state.counters["tickets"] = double(tickets.size());
}
BENCHMARK_CAPTURE(check, C_14_5_3, WheelParams{14, 5, 3, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(check, C_20_10_5, WheelParams{20, 10, 5, 5})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(check, C_24_8_6, WheelParams{24, 8, 6, 6})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(check, L_20_7_6_5, WheelParams{20, 7, 6, 5})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(check, L_24_10_12_5, WheelParams{24, 10, 12, 5})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(check, L_24_8_15_4, WheelParams{24, 8, 15, 4})->Unit(benchmark::kMillisecond);

void BM_ReadShippedStore(benchmark::State &state)
{
    const std::string_view text = shippedWheelsText();
    for (auto _ : state)
        benchmark::DoNotOptimize(WheelStore::fromText(text).size());
    state.counters["sets"] = WheelStore::fromText(text).size();
}
BENCHMARK(BM_ReadShippedStore)->Unit(benchmark::kMillisecond);

}  // namespace
