// Compiled for AVX2 with the popcount instruction (-mavx2 -mpopcnt); called only where the
// processor has both. Thirty-two tickets of one play type at a time: their hits by a nibble-table
// popcount (vpshufb) summed per ticket (vpsadbw), packed one byte a ticket; their prizes then by
// looking up each byte of the prize row with the hits and summing those bytes (vpsadbw again).
// Prizes of 0 .. 2^32 - 1 tenths are summed exactly; a row beyond that takes the plain loop.
#include "core/analysis/sumloop.h"
#include "core/analysis/ticketsums.h"

#include <immintrin.h>

namespace lorvik::analysis::x86
{

namespace
{

constexpr std::size_t kBlock = 32;  // tickets a step: one byte each in a vector of hits

// Each byte of each play type's prizes by hit count, repeated in both halves of a vector as
// vpshufb looks up within each half.
struct PrizeBytes {
    std::uint8_t bytes[kTicketTypes][4][32] = {};
    int used[kTicketTypes] = {};  // how many low bytes the type's prizes need, 0 .. 4
    bool fits = true;             // every prize in 0 .. 2^32 - 1
};

PrizeBytes prizeBytesOf(const TicketTable &table)
{
    PrizeBytes t;
    for (int p = 1; p < kTicketTypes; ++p)
        for (int h = 0; h < kTicketTypes; ++h) {
            const std::int64_t prize = table.prizes[p * 11 + h];
            if (prize < 0 || prize > std::int64_t(0xFFFFFFFF))
                t.fits = false;
            for (int k = 0; k < 4; ++k) {
                const auto byte = std::uint8_t(std::uint64_t(prize) >> (8 * k));
                t.bytes[p][k][h] = t.bytes[p][k][h + 16] = byte;
                if (byte != 0 && k + 1 > t.used[p])
                    t.used[p] = k + 1;
            }
        }
    return t;
}

// The hits of four tickets, each in the low byte of its 64-bit lane, the other bytes zero.
template <bool TwoWords>
inline __m256i hitsOfFour(const TicketTable &table, std::size_t t, __m256i lowDraw,
                          __m256i highDraw)
{
    const __m256i nibbleCounts = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0,
                                                  1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const auto counts = [&](__m256i x) {
        return _mm256_add_epi8(
            _mm256_shuffle_epi8(nibbleCounts, _mm256_and_si256(x, nibble)),
            _mm256_shuffle_epi8(nibbleCounts, _mm256_and_si256(_mm256_srli_epi64(x, 4), nibble)));
    };
    __m256i c = counts(_mm256_and_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(&table.low[t])), lowDraw));
    if (TwoWords)
        c = _mm256_add_epi8(
            c,
            counts(_mm256_and_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(&table.high[t])), highDraw)));
    return _mm256_sad_epu8(c, _mm256_setzero_si256());
}

// Sixteen tickets' hits as 16-bit fields, four to a lane.
template <bool TwoWords>
inline __m256i hitsOfSixteen(const TicketTable &table, std::size_t t, __m256i lowDraw,
                             __m256i highDraw)
{
    return _mm256_or_si256(
        _mm256_or_si256(
            hitsOfFour<TwoWords>(table, t, lowDraw, highDraw),
            _mm256_slli_epi64(hitsOfFour<TwoWords>(table, t + 4, lowDraw, highDraw), 16)),
        _mm256_or_si256(
            _mm256_slli_epi64(hitsOfFour<TwoWords>(table, t + 8, lowDraw, highDraw), 32),
            _mm256_slli_epi64(hitsOfFour<TwoWords>(table, t + 12, lowDraw, highDraw), 48)));
}

// The sum of one byte of the prizes of 32 tickets, spread over four lanes.
inline __m256i byteSums(__m256i row, __m256i hits)
{
    return _mm256_sad_epu8(_mm256_shuffle_epi8(row, hits), _mm256_setzero_si256());
}

inline std::int64_t laneSum(__m256i sums)
{
    std::int64_t lanes[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(lanes), sums);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

inline __m256i rowOf(const PrizeBytes &bytes, int p, int k)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes.bytes[p][k]));
}

// The winnings of the whole blocks of tickets [t, end) of one play type, whose prizes need
// `Used` bytes. No arrays of vectors: a Windows stack is aligned to 16 bytes only.
template <bool TwoWords, int Used>
std::int64_t blockTotal(const TicketTable &table, const PrizeBytes &bytes, int p, std::size_t t,
                        std::size_t end, __m256i lowDraw, __m256i highDraw)
{
    const __m256i row0 = rowOf(bytes, p, 0);
    const __m256i row1 = Used > 1 ? rowOf(bytes, p, 1) : _mm256_setzero_si256();
    const __m256i row2 = Used > 2 ? rowOf(bytes, p, 2) : _mm256_setzero_si256();
    const __m256i row3 = Used > 3 ? rowOf(bytes, p, 3) : _mm256_setzero_si256();
    __m256i sum0 = _mm256_setzero_si256(), sum1 = sum0, sum2 = sum0, sum3 = sum0;
    for (; t + kBlock <= end; t += kBlock) {
        // Every byte one ticket's hits, in an order that does not matter for a sum.
        const __m256i hits = _mm256_or_si256(
            hitsOfSixteen<TwoWords>(table, t, lowDraw, highDraw),
            _mm256_slli_epi16(hitsOfSixteen<TwoWords>(table, t + 16, lowDraw, highDraw), 8));
        sum0 = _mm256_add_epi64(sum0, byteSums(row0, hits));
        if (Used > 1)
            sum1 = _mm256_add_epi64(sum1, byteSums(row1, hits));
        if (Used > 2)
            sum2 = _mm256_add_epi64(sum2, byteSums(row2, hits));
        if (Used > 3)
            sum3 = _mm256_add_epi64(sum3, byteSums(row3, hits));
    }
    return laneSum(sum0) + (laneSum(sum1) << 8) + (laneSum(sum2) << 16) + (laneSum(sum3) << 24);
}

template <bool TwoWords>
std::int64_t blocksOfType(const TicketTable &table, const PrizeBytes &bytes, int p, std::size_t t,
                          std::size_t end, __m256i lowDraw, __m256i highDraw)
{
    switch (bytes.used[p]) {
    case 1:
        return blockTotal<TwoWords, 1>(table, bytes, p, t, end, lowDraw, highDraw);
    case 2:
        return blockTotal<TwoWords, 2>(table, bytes, p, t, end, lowDraw, highDraw);
    case 3:
        return blockTotal<TwoWords, 3>(table, bytes, p, t, end, lowDraw, highDraw);
    case 4:
        return blockTotal<TwoWords, 4>(table, bytes, p, t, end, lowDraw, highDraw);
    default:
        return 0;  // a play type that pays nothing
    }
}

template <bool TwoWords>
void blockSums(const TicketTable &table, const std::uint64_t *drawLow,
               const std::uint64_t *drawHigh, std::size_t draws, std::size_t from, std::size_t to,
               std::int64_t *totals)
{
    const PrizeBytes bytes = prizeBytesOf(table);
    if (!bytes.fits) {
        addSums(table, drawLow, drawHigh, draws, from, to, totals);
        return;
    }
    for (std::size_t d = 0; d < draws; ++d) {
        const __m256i lowDraw = _mm256_set1_epi64x(static_cast<long long>(drawLow[d]));
        const __m256i highDraw =
            _mm256_set1_epi64x(TwoWords ? static_cast<long long>(drawHigh[d]) : 0);
        std::int64_t total = 0;
        for (int p = 1; p < kTicketTypes; ++p) {
            const std::size_t start = table.typeStart[p] > from ? table.typeStart[p] : from;
            const std::size_t end = table.typeStart[p + 1] < to ? table.typeStart[p + 1] : to;
            if (start >= end)
                continue;
            const std::size_t whole = start + (end - start) / kBlock * kBlock;
            total += blocksOfType<TwoWords>(table, bytes, p, start, whole, lowDraw, highDraw);
            // The last tickets of the type, fewer than a block, one at a time.
            for (std::size_t t = whole; t < end; ++t)
                total += ticketPrize<TwoWords>(table, t, drawLow[d], TwoWords ? drawHigh[d] : 0);
        }
        totals[d] += total;
    }
}

}  // namespace

void avx2Sums(const TicketTable &table, const std::uint64_t *drawLow, const std::uint64_t *drawHigh,
              std::size_t draws, std::size_t from, std::size_t to, std::int64_t *totals)
{
    if (table.high)
        blockSums<true>(table, drawLow, drawHigh, draws, from, to, totals);
    else
        blockSums<false>(table, drawLow, drawHigh, draws, from, to, totals);
}

}  // namespace lorvik::analysis::x86
