#ifndef LORVIK_CORE_ANALYSIS_SIMULATE_H
#define LORVIK_CORE_ANALYSIS_SIMULATE_H

#include "core/analysis/analysis.h"

#include <cstdint>

namespace lorvik::analysis
{

// A ticket list estimated from `draws` simulated draws (at least; rounded up to whole blocks),
// reproducible for a seed whatever the threads; the mean and the spread exact for lists of up to
// 20,000 tickets. An empty analysis when cancelled.
Analysis simulateTickets(const Plan &plan, const Game &game, std::int64_t draws, Progress *progress,
                         std::uint64_t seed, bool allowWide, unsigned threads);

}  // namespace lorvik::analysis

#endif
