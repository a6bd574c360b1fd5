#ifndef LORVIK_CORE_ANALYSIS_SUMLOOP_H
#define LORVIK_CORE_ANALYSIS_SUMLOOP_H

// The one-ticket-at-a-time loop of the kernels. It has internal linkage on purpose: each kernel
// file compiles its own copy for its own instruction set, and the linker can never take one
// file's copy for another's.
#include "core/analysis/ticketsums.h"

namespace lorvik::analysis
{
namespace
{

// What one ticket wins in a draw whose numbers are the pool bits drawLow and drawHigh.
template <bool TwoWords>
inline std::int64_t ticketPrize(const TicketTable &table, std::size_t t, std::uint64_t drawLow,
                                std::uint64_t drawHigh)
{
    int hits = __builtin_popcountll(table.low[t] & drawLow);
    if (TwoWords)
        hits += __builtin_popcountll(table.high[t] & drawHigh);
    return table.prizes[table.offset[t] + hits];
}

template <bool TwoWords>
void addSumsOf(const TicketTable &table, const std::uint64_t *drawLow,
               const std::uint64_t *drawHigh, std::size_t draws, std::size_t from, std::size_t to,
               std::int64_t *totals)
{
    for (std::size_t d = 0; d < draws; ++d) {
        std::int64_t total = 0;
        for (std::size_t t = from; t < to; ++t)
            total += ticketPrize<TwoWords>(table, t, drawLow[d], TwoWords ? drawHigh[d] : 0);
        totals[d] += total;
    }
}

void addSums(const TicketTable &table, const std::uint64_t *drawLow, const std::uint64_t *drawHigh,
             std::size_t draws, std::size_t from, std::size_t to, std::int64_t *totals)
{
    if (table.high)
        addSumsOf<true>(table, drawLow, drawHigh, draws, from, to, totals);
    else
        addSumsOf<false>(table, drawLow, drawHigh, draws, from, to, totals);
}

}  // namespace
}  // namespace lorvik::analysis

#endif
