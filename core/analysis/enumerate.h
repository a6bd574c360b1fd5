#ifndef LORVIK_CORE_ANALYSIS_ENUMERATE_H
#define LORVIK_CORE_ANALYSIS_ENUMERATE_H

#include "core/analysis/analysis.h"

namespace lorvik::analysis
{

// A ticket list exactly, by every subset of its pool (up to 30 numbers) on up to `threads`
// threads; an empty analysis when cancelled.
Analysis enumerateTickets(const Plan &plan, const Game &game, Progress *progress, unsigned threads);

}  // namespace lorvik::analysis

#endif
