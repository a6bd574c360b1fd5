#ifndef LORVIK_CORE_ANALYSIS_CLOSEDFORM_H
#define LORVIK_CORE_ANALYSIS_CLOSEDFORM_H

#include "core/analysis/analysis.h"

namespace lorvik::analysis
{

// A multiple or banker-drag plan, exactly and at once at any size: every draw with the same count
// of bankers and of drags drawn wins the same.
Analysis analyzeClosedForm(const Plan &plan, const Game &game);

}  // namespace lorvik::analysis

#endif
