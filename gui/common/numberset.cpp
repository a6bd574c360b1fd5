/*
 * Gives the widgets the core's text of a number set as a QString.
 */
#include "gui/common/numberset.h"

namespace lorvik
{

QString numbersText(const NumberSet &set)
{
    return QString::fromStdString(text::numbers(set));
}

}  // namespace lorvik
