#ifndef LORVIK_CORE_TEXT_AMOUNTS_H
#define LORVIK_CORE_TEXT_AMOUNTS_H

#include "core/rules/rules.h"

#include <string>

// Amounts and counts as the program writes them, in UTF-8, the same for every face.
namespace lorvik::text
{

// An amount as the bet tables write it, in yuan: one decimal when it is a whole number of jiao
// (530.0, 4.6), two otherwise (4995427.97).
std::string yuan(Fen amount);
// What is left of `gained` after `spent`, a loss with its minus sign: "251496.0", "-441.0".
std::string netYuan(Fen gained, Fen spent);

// A count with its digits grouped by thousands: 2,002.
std::string grouped(long long count);
// An amount as the slip and its views write it: digits grouped, decimals only where there are
// jiao or fen: "4,004", "4.6", "4,995,427.97".
std::string amount(Fen amount);
// The same for what is left of `gained` after `spent`, a loss with its minus sign.
std::string netAmount(Fen gained, Fen spent);

}  // namespace lorvik::text

#endif
