// Compiled for AVX-512 with its vector popcount (-mavx512f -mavx512vpopcntdq); called only where
// the processor has both. Nothing here but intrinsics and plain loops, so that no inline function
// shared with other files is compiled for this instruction set.
#include "core/analysis/ticketsums.h"

#include <immintrin.h>

namespace lorvik::analysis::x86
{

namespace
{

// The prizes of eight tickets of one play type: their hits by one vector popcount, their prizes by
// one permutation of the type's prize row (hits 0 .. 10, in two vectors).
template <bool TwoWords>
inline __m512i widePrizes(const TicketTable &table, std::size_t t, __mmask8 lanes, __m512i lowDraw,
                          __m512i highDraw, __m512i rowLow, __m512i rowHigh)
{
    __m512i hits = _mm512_popcnt_epi64(
        _mm512_and_si512(_mm512_maskz_loadu_epi64(lanes, &table.low[t]), lowDraw));
    if (TwoWords)
        hits =
            _mm512_add_epi64(hits, _mm512_popcnt_epi64(_mm512_and_si512(
                                       _mm512_maskz_loadu_epi64(lanes, &table.high[t]), highDraw)));
    return _mm512_permutex2var_epi64(rowLow, hits, rowHigh);
}

// The winnings of the tickets [from, to) in one draw.
template <bool TwoWords>
std::int64_t wideTotal(const TicketTable &table, const std::int64_t *rows, std::uint64_t drawLow,
                       std::uint64_t drawHigh, std::size_t from, std::size_t to)
{
    const __m512i lowDraw = _mm512_set1_epi64(static_cast<long long>(drawLow));
    const __m512i highDraw = _mm512_set1_epi64(static_cast<long long>(drawHigh));
    __m512i total = _mm512_setzero_si512();
    for (std::size_t p = 1; p < std::size_t(kTicketTypes); ++p) {
        const __m512i rowLow = _mm512_loadu_si512(&rows[16 * p]);
        const __m512i rowHigh = _mm512_loadu_si512(&rows[16 * p + 8]);
        const std::size_t end = table.typeStart[p + 1] < to ? table.typeStart[p + 1] : to;
        std::size_t t = table.typeStart[p] > from ? table.typeStart[p] : from;
        __m512i other = _mm512_setzero_si512();  // a second sum, to keep two vectors in flight
        for (; t + 16 <= end; t += 16) {
            total = _mm512_add_epi64(
                total, widePrizes<TwoWords>(table, t, 0xFF, lowDraw, highDraw, rowLow, rowHigh));
            other = _mm512_add_epi64(other, widePrizes<TwoWords>(table, t + 8, 0xFF, lowDraw,
                                                                 highDraw, rowLow, rowHigh));
        }
        total = _mm512_add_epi64(total, other);
        for (; t + 8 <= end; t += 8)
            total = _mm512_add_epi64(
                total, widePrizes<TwoWords>(table, t, 0xFF, lowDraw, highDraw, rowLow, rowHigh));
        if (t < end) {
            const __mmask8 lanes = __mmask8((1u << (end - t)) - 1);
            total = _mm512_mask_add_epi64(
                total, lanes, total,
                widePrizes<TwoWords>(table, t, lanes, lowDraw, highDraw, rowLow, rowHigh));
        }
    }
    std::int64_t lanes[8];
    _mm512_storeu_si512(lanes, total);
    std::int64_t sum = 0;
    for (const std::int64_t lane : lanes)
        sum += lane;
    return sum;
}

template <bool TwoWords>
void wideSums(const TicketTable &table, const std::uint64_t *drawLow, const std::uint64_t *drawHigh,
              std::size_t draws, std::size_t from, std::size_t to, std::int64_t *totals)
{
    // Each play type's prize row padded to sixteen, two vectors' worth, loaded unaligned and kept
    // in no array of vectors: a Windows stack is aligned to 16 bytes only.
    std::int64_t padded[16 * kTicketTypes] = {};
    for (int p = 1; p < kTicketTypes; ++p)
        for (int h = 0; h < kTicketTypes; ++h)
            padded[p * 16 + h] = table.prizes[p * 11 + h];
    for (std::size_t d = 0; d < draws; ++d)
        totals[d] +=
            wideTotal<TwoWords>(table, padded, drawLow[d], TwoWords ? drawHigh[d] : 0, from, to);
}

}  // namespace

void avx512Sums(const TicketTable &table, const std::uint64_t *drawLow,
                const std::uint64_t *drawHigh, std::size_t draws, std::size_t from, std::size_t to,
                std::int64_t *totals)
{
    if (table.high)
        wideSums<true>(table, drawLow, drawHigh, draws, from, to, totals);
    else
        wideSums<false>(table, drawLow, drawHigh, draws, from, to, totals);
}

}  // namespace lorvik::analysis::x86
