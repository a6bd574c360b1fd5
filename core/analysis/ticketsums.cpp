/*
 * Picks the routine that adds up the tickets' winnings per draw from a table of kernels, each
 * paired with a test of the processor. A kernel set as preferred overrides the table; otherwise
 * the first usable entry wins. The portable entry needs no processor feature, so a choice is
 * always found.
 */
#include "core/analysis/ticketsums.h"

#include "core/analysis/sumloop.h"

#include <atomic>
#include <cstring>

namespace lorvik::analysis
{

void portableSums(const TicketTable &table, const std::uint64_t *drawLow,
                  const std::uint64_t *drawHigh, std::size_t draws, std::size_t from,
                  std::size_t to, std::int64_t *totals)
{
    // Adds to totals rather than overwriting them, so a caller can sum spans of tickets but must
    // zero them first.
    addSums(table, drawLow, drawHigh, draws, from, to, totals);
}

namespace
{

struct Kernel {
    const char *name;
    bool wide;  // checks several tickets at once
    bool (*available)();
    TicketSums sums;
};

bool everywhere()
{
    return true;
}

#if defined(LORVIK_X86_KERNELS)
bool hasAvx512()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
}

bool hasAvx2()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

bool hasPopcount()
{
    return __builtin_cpu_supports("popcnt");
}
#endif

// The kernels, the fastest first: the first the processor has is used.
constexpr Kernel kKernels[] = {
#if defined(LORVIK_X86_KERNELS)
    {"avx512", true, hasAvx512, x86::avx512Sums},
    {"avx2", true, hasAvx2, x86::avx2Sums},
    {"popcount", false, hasPopcount, x86::popcountSums},
#endif
    {"portable", false, everywhere, portableSums},
};

// Null means no preference; atomic, so it can be set while other threads choose.
std::atomic<TicketSums> preferred{nullptr};

}  // namespace

// Null when the name is unknown or the processor lacks what that kernel needs.
TicketSums ticketSumsNamed(const char *name)
{
    for (const Kernel &kernel : kKernels)
        if (std::strcmp(kernel.name, name) == 0 && kernel.available())
            return kernel.sums;
    return nullptr;
}

void preferTicketSums(TicketSums sums)
{
    preferred = sums;
}

TicketSums chooseTicketSums(bool allowWide)
{
    // A preference wins even when it is wide and allowWide is false.
    if (const TicketSums chosen = preferred)
        return chosen;
    // On an x86 build with AVX2 and POPCNT but no AVX-512, this gives avx2, or popcount when
    // allowWide is false.
    for (const Kernel &kernel : kKernels)
        if ((allowWide || !kernel.wide) && kernel.available())
            return kernel.sums;
    return portableSums;
}

std::vector<TicketSums> availableTicketSums()
{
    std::vector<TicketSums> available;
    for (const Kernel &kernel : kKernels)
        if (kernel.available())
            available.push_back(kernel.sums);
    return available;
}

bool hasWideTicketSums()
{
    for (const Kernel &kernel : kKernels)
        if (kernel.wide && kernel.available())
            return true;
    return false;
}

}  // namespace lorvik::analysis
