#ifndef LORVIK_CORE_RANDOM_RANDOM_H
#define LORVIK_CORE_RANDOM_RANDOM_H

#include <cstdint>

namespace lorvik
{

// xoshiro256**, seeded through SplitMix64: small, fast, and the same sequence for a seed on every
// target, so simulations and searches repeat exactly anywhere.
class Random
{
public:
    explicit Random(std::uint64_t seed)
    {
        for (std::uint64_t &word : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, range), range > 0, without bias (multiply and reject).
    std::uint32_t below(std::uint32_t range)
    {
        for (;;) {
            const std::uint64_t m = std::uint64_t(std::uint32_t(next() >> 32)) * range;
            if (std::uint32_t(m) >= range || std::uint32_t(m) >= (0u - range) % range)
                return std::uint32_t(m >> 32);
        }
    }

    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

}  // namespace lorvik

#endif
