#include "core/analysis/ticketsums.h"

#include "core/analysis/sumloop.h"

namespace lorvik::analysis
{

void portableSums(const TicketTable &table, const std::uint64_t *drawLow,
                  const std::uint64_t *drawHigh, std::size_t draws, std::size_t from,
                  std::size_t to, std::int64_t *totals)
{
    addSums(table, drawLow, drawHigh, draws, from, to, totals);
}

namespace
{

struct Kernel {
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

bool hasPopcount()
{
    return __builtin_cpu_supports("popcnt");
}
#endif

// The kernels, the fastest first: the first the processor has is used.
constexpr Kernel kKernels[] = {
#if defined(LORVIK_X86_KERNELS)
    {true, hasAvx512, x86::avx512Sums},
    {false, hasPopcount, x86::popcountSums},
#endif
    {false, everywhere, portableSums},
};

}  // namespace

TicketSums chooseTicketSums(bool allowWide)
{
    for (const Kernel &kernel : kKernels)
        if ((allowWide || !kernel.wide) && kernel.available())
            return kernel.sums;
    return portableSums;
}

bool hasWideTicketSums()
{
    for (const Kernel &kernel : kKernels)
        if (kernel.wide && kernel.available())
            return true;
    return false;
}

}  // namespace lorvik::analysis
