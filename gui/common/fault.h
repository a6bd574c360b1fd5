#ifndef LORVIK_FAULT_H
#define LORVIK_FAULT_H

#include "core/text/fault.h"

#include <QString>

namespace lorvik
{

// The core's wording of a fault, for the desktop's widgets; an empty text for none.
QString faultText(const Fault &fault);

// What an errno means, in short: "磁盘已满", "没有权限", "磁盘是只读的", …
QString systemErrorText(int error);

}  // namespace lorvik

#endif
