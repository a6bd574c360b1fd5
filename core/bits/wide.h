#ifndef LORVIK_CORE_BITS_WIDE_H
#define LORVIK_CORE_BITS_WIDE_H

// 128-bit unsigned integers for exact sums of amounts that pass 64 bits. Every target the program
// is built for (x86-64 with GCC or Clang, MinGW-w64, WebAssembly) has them.
namespace lorvik
{

#if defined(__SIZEOF_INT128__)
using Uint128 = unsigned __int128;
#else
#error "lorvik_core needs a compiler with 128-bit integers"
#endif

}  // namespace lorvik

#endif
