#ifndef LORVIK_NUMBERSET_H
#define LORVIK_NUMBERSET_H

#include "core/plan/numberset.h"

#include <QString>

namespace lorvik
{

// Two-digit numbers, ascending, separated by single spaces: "03 11 25 40 77".
QString numbersText(const NumberSet &set);

}  // namespace lorvik

#endif
