#ifndef LORVIK_CORE_BITS_WIDE_H
#define LORVIK_CORE_BITS_WIDE_H

#include "core/bits/portable128.h"

// 128-bit unsigned integers for exact sums of amounts and counts that pass 64 bits: the
// compiler's own where it has one, two 64-bit words otherwise (or when LORVIK_PORTABLE_UINT128 is
// defined, to build and test the engine as such a compiler would).
namespace lorvik
{

#if defined(__SIZEOF_INT128__) && !defined(LORVIK_PORTABLE_UINT128)
using Uint128 = unsigned __int128;
#else
using Uint128 = PortableUint128;
#endif

}  // namespace lorvik

#endif
