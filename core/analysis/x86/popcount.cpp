// Compiled with the popcount instruction (-mpopcnt); called only where the processor has it.
#include "core/analysis/sumloop.h"
#include "core/analysis/ticketsums.h"

namespace lorvik::analysis::x86
{

void popcountSums(const TicketTable &table, const std::uint64_t *drawLow,
                  const std::uint64_t *drawHigh, std::size_t draws, std::size_t from,
                  std::size_t to, std::int64_t *totals)
{
    addSums(table, drawLow, drawHigh, draws, from, to, totals);
}

}  // namespace lorvik::analysis::x86
