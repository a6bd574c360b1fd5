#ifndef LORVIK_CORE_ANALYSIS_TICKETSUMS_H
#define LORVIK_CORE_ANALYSIS_TICKETSUMS_H

// The simulation's inner loop, what each simulated draw wins, in kernels for the processor at
// hand: a portable one, and on x86-64 one with the popcount instruction, one with AVX2 that checks
// 32 tickets at a time and one with AVX-512 that checks eight at a time. Every kernel gives the
// same sums.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lorvik::analysis
{

constexpr int kTicketTypes = 11;  // play types 0 .. 10, as prize rows are indexed

// The tickets as the kernels read them, sorted by play type.
struct TicketTable {
    const std::uint64_t *low = nullptr;            // each ticket's pool bits 0 .. 63
    const std::uint64_t *high = nullptr;           // and 64 .. 79; null when the pool fits one word
    const std::uint16_t *offset = nullptr;         // each ticket's playType * 11
    const std::int64_t *prizes = nullptr;          // [playType * 11 + hits], tenths
    std::size_t typeStart[kTicketTypes + 1] = {};  // play type p: [typeStart[p], typeStart[p + 1])
};

// Adds to totals[d] what the tickets [from, to) win in draw d, whose numbers are the pool bits
// drawLow[d] and drawHigh[d], for every d < draws.
using TicketSums = void (*)(const TicketTable &table, const std::uint64_t *drawLow,
                            const std::uint64_t *drawHigh, std::size_t draws, std::size_t from,
                            std::size_t to, std::int64_t *totals);

// The fastest kernel the processor has; the wide ones only when `allowWide`.
TicketSums chooseTicketSums(bool allowWide);

// Every kernel the processor has, the fastest first, for tests and benchmarks to compare.
std::vector<TicketSums> availableTicketSums();

// The kernels by name ("avx512", "avx2", "popcount", "portable"), and a choice that overrides the
// processor's best for the whole process: the benchmarks measure each path with it. None for a
// name the processor lacks.
TicketSums ticketSumsNamed(const char *name);
void preferTicketSums(TicketSums sums);

// Whether the processor has a kernel that checks several tickets at once.
bool hasWideTicketSums();

void portableSums(const TicketTable &table, const std::uint64_t *drawLow,
                  const std::uint64_t *drawHigh, std::size_t draws, std::size_t from,
                  std::size_t to, std::int64_t *totals);

#if defined(LORVIK_X86_KERNELS)
// Each in a file of its own, compiled for its instruction set; called only where the processor
// has it.
namespace x86
{
void popcountSums(const TicketTable &table, const std::uint64_t *drawLow,
                  const std::uint64_t *drawHigh, std::size_t draws, std::size_t from,
                  std::size_t to, std::int64_t *totals);
void avx2Sums(const TicketTable &table, const std::uint64_t *drawLow, const std::uint64_t *drawHigh,
              std::size_t draws, std::size_t from, std::size_t to, std::int64_t *totals);
void avx512Sums(const TicketTable &table, const std::uint64_t *drawLow,
                const std::uint64_t *drawHigh, std::size_t draws, std::size_t from, std::size_t to,
                std::int64_t *totals);
}  // namespace x86
#endif

}  // namespace lorvik::analysis

#endif
