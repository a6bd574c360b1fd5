/*
 * Thin wrappers that turn the core's fault texts into QString.
 */
#include "gui/common/fault.h"

namespace lorvik
{

QString faultText(const Fault &fault)
{
    return QString::fromStdString(text::fault(fault));
}

QString systemErrorText(int error)
{
    return QString::fromStdString(text::systemError(error));
}

}  // namespace lorvik
