#include "core/analysis/outlook.h"

#include "core/bits/wide.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

namespace lorvik
{

namespace
{

// Amounts are in tenths of a yuan. Every amount of one draw up to a cap is base + units × step,
// so the sum of k draws is k × base + units × step with whole units: not being ahead after k draws
// is the sum of units staying at most floor(k × (cost − base) / step). The chances of these sums
// come from the transform of one draw at frequencies j / period: the transform of k draws is its
// k-th power, so every draw's chance costs only the frequencies that have not yet died away.

using Complex = std::complex<double>;

constexpr double kDropped = 1e-13;  // bound on all the left-out frequencies of a range together
constexpr double kReach = 1e-15;    // bound on the chance of a sum beyond the period's good part
constexpr std::int64_t kLargestExact = std::int64_t(1)
                                       << 18;  // frequencies an exact range may keep
constexpr double kDirectWork = 5e7;            // amounts × frequencies summed directly
constexpr std::int64_t kFirstCount = std::int64_t(1)
                                     << 14;  // frequencies of a bracketed range at first
constexpr std::int64_t kLargestCount = std::int64_t(1) << 18;
constexpr double kBracketTarget = 2.5e-4;  // a bracket wider than this makes its range finer
constexpr int kSpread = 16;                // grid points each side of an amount when gridding

constexpr double kPi = 3.14159265358979323846;

// The complex product, without the library's care for infinite parts, which costs a call.
Complex times(Complex a, Complex b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// e^(2πi r / n), the fraction reduced exactly first.
Complex unitRoot(std::int64_t r, std::int64_t n)
{
    r %= n;
    if (r < 0)
        r += n;
    if (r > n / 2)
        r -= n;
    const double angle = 2 * kPi * double(r) / double(n);
    return {std::cos(angle), std::sin(angle)};
}

// a × b % n, n > 0, with the sign of the product as C++'s % gives it, whatever the size of a and b.
std::int64_t productModulo(std::int64_t a, std::int64_t b, std::int64_t n)
{
    if (std::abs(a) < (std::int64_t(1) << 31) && std::abs(b) < (std::int64_t(1) << 31))
        return a * b % n;
    const auto magnitude = [](std::int64_t x) {
        return x < 0 ? Uint128(0) - Uint128(x) : Uint128(x);
    };
    const std::int64_t r = std::int64_t(magnitude(a) * magnitude(b) % Uint128(n));
    return (a < 0) != (b < 0) ? -r : r;
}

Complex power(Complex z, int k)
{
    Complex result = 1;
    for (; k > 0; k >>= 1) {
        if (k & 1)
            result = times(result, z);
        z = times(z, z);
    }
    return result;
}

// --- The winnings of one draw -------------------------------------------------------------------

// The amounts up to a cap on their lattice; `count` of the amounts, `mass` their chance.
struct Lattice {
    std::int64_t cap = 0;
    std::int64_t base = 0;
    std::int64_t step = 1;
    size_t count = 0;
    double mass = 0;
};

// The one-draw distribution ready for any cap: for each amount the step of the lattice of all
// amounts up to it, and, for bounding how far sums reach, the chances in bands of 1/16 octave.
class Winnings
{
public:
    explicit Winnings(const Distribution &d)
        : amounts_(d.amountTenths.begin(), d.amountTenths.end()),
          chances_(d.chances.begin(), d.chances.end())
    {
        std::int64_t step = 0;
        double cumulative = 0;
        for (size_t i = 0; i < amounts_.size(); ++i) {
            step = std::gcd(step, amounts_[i] - amounts_[0]);
            cumulative += chances_[i];
            steps_.push_back(step);
            cumulative_.push_back(cumulative);
            const std::int64_t above = amounts_[i] - amounts_[0];
            if (above == 0)
                continue;
            const int band = int(std::floor(std::log2(double(above)) * 16));
            if (bands_.empty() || bands_.back().band != band)
                bands_.push_back({band, above, above, 0});
            bands_.back().highest = above;
            bands_.back().chance += chances_[i];
        }
    }

    std::int64_t least() const { return amounts_.front(); }
    std::int64_t largest() const { return amounts_.back(); }
    std::int64_t amount(size_t i) const { return amounts_[i]; }
    double chance(size_t i) const { return chances_[i]; }

    Lattice below(std::int64_t cap) const
    {
        Lattice l;
        l.cap = cap;
        l.count =
            size_t(std::upper_bound(amounts_.begin(), amounts_.end(), cap) - amounts_.begin());
        if (l.count == 0)
            return l;
        l.base = amounts_[0];
        // With one amount any step will do; this one keeps every threshold at 0.
        l.step = steps_[l.count - 1] > 0 ? steps_[l.count - 1] : cap - l.base + 1;
        l.mass = cumulative_[l.count - 1];
        return l;
    }

    // A Chernoff bound on the chance that `draws` draws win at least `reach` above the least
    // amount each, amounts above the cap counted as the least (only sums of amounts up to the cap
    // are transformed); each band counted at its highest amount.
    double reachBound(std::int64_t cap, int draws, double reach) const
    {
        size_t count = 0;
        while (count < bands_.size() && bands_[count].lowest <= cap - least())
            ++count;
        if (count == 0 || double(draws) * double(bands_[count - 1].highest) < reach)
            return 0;
        const double top = double(bands_[count - 1].highest);
        double rest = 1;
        for (size_t b = 0; b < count; ++b)
            rest -= bands_[b].chance;
        rest = std::max(0.0, rest);
        // log E e^(t (X − top)) and the mean under the tilt t.
        const auto tilted = [&](double t, double &mean) {
            double sum = rest * std::exp(-t * top), moment = 0;
            for (size_t b = 0; b < count; ++b) {
                const double e = bands_[b].chance * std::exp(t * (double(bands_[b].highest) - top));
                sum += e;
                moment += e * double(bands_[b].highest);
            }
            mean = moment / sum;
            return std::log(sum);
        };
        double mean = 0;
        tilted(0, mean);
        if (double(draws) * mean >= reach)
            return 1;
        double low = 0, high = 1 / top;
        for (int i = 0; i < 200; ++i, high *= 2) {
            tilted(high, mean);
            if (double(draws) * mean >= reach)
                break;
        }
        for (int i = 0; i < 60; ++i) {
            const double t = (low + high) / 2;
            tilted(t, mean);
            (double(draws) * mean < reach ? low : high) = t;
        }
        const double log = double(draws) * (tilted(high, mean) + high * top) - high * reach;
        return std::min(1.0, std::exp(log));
    }

private:
    struct Band {
        int band;
        std::int64_t lowest, highest;  // above the least amount
        double chance;
    };
    std::vector<std::int64_t> amounts_;
    std::vector<double> chances_;
    std::vector<std::int64_t> steps_;
    std::vector<double> cumulative_;
    std::vector<Band> bands_;
};

// --- Transforms of one draw ---------------------------------------------------------------------

// Σ x_t e^(2πi jt/n) for every j, in place; n a power of two.
void transform(std::vector<Complex> &x)
{
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    std::vector<Complex> roots(n / 2);
    for (size_t k = 0; k < n / 2; ++k)
        roots[k] = unitRoot(std::int64_t(k), std::int64_t(n));
    for (size_t half = 1; half < n; half <<= 1) {
        const size_t stride = n / (2 * half);
        for (size_t i = 0; i < n; i += 2 * half)
            for (size_t k = 0; k < half; ++k) {
                const Complex v = times(x[i + k + half], roots[k * stride]);
                x[i + k + half] = x[i + k] - v;
                x[i + k] += v;
            }
    }
}

// The frequencies j / period, j = 1 .. count, of a transform (all of them when exact), and how
// the transform is taken: summed directly, placed on the period and transformed whole, or gridded.
struct Frequencies {
    enum class Way { Direct, Whole, Gridded };
    std::int64_t period = 2;
    std::int64_t count = 1;
    Way way = Way::Direct;
    bool exact() const { return 2 * count == period; }
};

// The transform φ_j = Σ p e^(2πi j u / period) of the amounts up to the cap, u their units, handed
// to `use(j, φ_j)` for j = 1 .. count in order until it returns false, except runs of frequencies
// shown to have |φ_j| below `floor`, handed to `skip(run)`. Three ways: directly for few amounts;
// placed on the period and transformed whole for many amounts on a small exact period; otherwise
// gridded onto an oversampled grid with a Gaussian and corrected (a non-uniform transform). Returns
// the gridding's bound on the error of each φ_j, 0 for the other ways.
template <class Use, class Skip>
double transformOf(const Winnings &w, const Lattice &l, const Frequencies &f, double floor, Use use,
                   Skip skip)
{
    const std::int64_t period = f.period, count = f.count;
    const size_t n = l.count;
    std::vector<std::int64_t> units(n);
    double mean = 0;
    for (size_t i = 0; i < n; ++i) {
        units[i] = (w.amount(i) - l.base) / l.step % period;
        mean += w.chance(i) * double(units[i]);
    }
    if (f.way == Frequencies::Way::Direct) {
        // In blocks, each amount turned by rotation from its exact angle at the block's start. As
        // |dφ/dj| ≤ 2π mean / period, a block whose centre is below the floor by more than half a
        // block's change lies below it whole.
        const std::int64_t block =
            std::clamp(std::int64_t((1 - floor) * double(period) / (2 * kPi * std::max(mean, 1.0))),
                       std::int64_t(1), std::int64_t(64));
        const double slack = kPi * double(block) * mean / double(period);
        std::vector<Complex> turn(n), half(n), at(n);
        for (size_t i = 0; i < n; ++i) {
            turn[i] = unitRoot(units[i], period);
            half[i] = unitRoot(productModulo(block / 2, units[i], period), period);
        }
        for (std::int64_t first = 1; first <= count; first += block) {
            const std::int64_t last = std::min(count, first + block - 1);
            for (size_t i = 0; i < n; ++i)
                at[i] = unitRoot(productModulo(first, units[i], period), period);
            if (block > 1) {
                Complex centre = 0;
                for (size_t i = 0; i < n; ++i)
                    centre += w.chance(i) * times(at[i], half[i]);
                if (std::abs(centre) + slack < floor) {
                    skip(last - first + 1);
                    continue;
                }
            }
            for (std::int64_t j = first; j <= last; ++j) {
                Complex sum = 0;
                for (size_t i = 0; i < n; ++i) {
                    sum += w.chance(i) * at[i];
                    at[i] = times(at[i], turn[i]);
                }
                if (!use(j, sum))
                    return 0;
            }
        }
        return 0;
    }
    if (f.way == Frequencies::Way::Whole) {
        // A real sequence of `period` values as a complex one of half as many.
        const size_t half = size_t(period / 2);
        std::vector<Complex> z(half);
        for (size_t i = 0; i < n; ++i)
            z[size_t(units[i] / 2)] += units[i] % 2 ? Complex(0, w.chance(i)) : w.chance(i);
        transform(z);
        for (size_t j = 1; j <= half; ++j) {
            const Complex a = z[j % half], b = std::conj(z[(half - j) % half]);
            const Complex odd =
                times(unitRoot(std::int64_t(j), period), (a - b) * Complex(0, -0.5));
            if (!use(std::int64_t(j), (a + b) * 0.5 + odd))
                return 0;
        }
        return 0;
    }
    // Gaussian gridding on twice the frequencies' grid, the width as Greengard and Lee choose it.
    const double modes = 2 * double(count + 1);
    size_t size = 1;
    while (double(size) < 2 * modes)
        size <<= 1;
    const double ratio = double(size) / modes;
    const double tau = kPi * kSpread / (modes * modes * ratio * (ratio - 0.5));
    const double h = 2 * kPi / double(size);
    std::vector<double> shape(2 * kSpread);
    for (int s = 0; s < 2 * kSpread; ++s)
        shape[size_t(s)] = std::exp(-std::pow((s - kSpread + 1) * h, 2) / (4 * tau));
    std::vector<Complex> grid(size);
    for (size_t i = 0; i < n; ++i) {
        const Uint128 scaled = Uint128(units[i]) * Uint128(size);  // units are at least 0
        const std::int64_t nearest = std::int64_t(scaled / Uint128(period));
        const double offset = double(std::int64_t(scaled % Uint128(period))) / double(period) * h;
        const double rise = std::exp(offset * h / (2 * tau));
        double up = w.chance(i) * std::exp(-offset * offset / (4 * tau)), down = up / rise;
        for (int s = 0; s <= kSpread; ++s, up *= rise)
            grid[size_t(nearest + s) & (size - 1)] += up * shape[size_t(s + kSpread - 1)];
        for (int s = 1; s < kSpread; ++s, down /= rise)
            grid[size_t(nearest - s) & (size - 1)] += down * shape[size_t(kSpread - 1 - s)];
    }
    double norm = 0;  // of the grid, for the transform's rounding
    for (const Complex &g : grid)
        norm += std::norm(g);
    transform(grid);
    const double scale = double(size) * std::sqrt(tau / kPi);
    for (std::int64_t j = 1; j <= count; ++j)
        if (!use(j, grid[size_t(j)] / (scale * std::exp(-double(j) * double(j) * tau))))
            break;
    // Aliasing of the grid, the Gaussian's tails beyond kSpread points and the transform's
    // rounding (an FFT's error in the 2-norm), each against the largest correction.
    const double correction = std::exp(double(count) * double(count) * tau) / scale;
    const double far = double(size) - double(count);
    const double aliased = 2.01 * std::exp(-(far * far - double(count) * double(count)) * tau);
    const double cut = 2 * std::exp(-std::pow(kSpread * h, 2) / (4 * tau)) /
                       (1 - std::exp(-kSpread * h * h / (2 * tau)));
    const double rounded =
        6e-16 * std::log2(double(size)) * std::sqrt(double(size)) * std::sqrt(norm);
    return aliased + (cut + rounded) * correction;
}

// --- The chances of sums ------------------------------------------------------------------------

// The chance that the sum of units of some draws lies in [α, β), α below 0 and β half a unit
// above the threshold, from the transform at j = 1 .. count. With all frequencies (count =
// period / 2) this is the discrete Fourier inversion, exact for sums below the period (the
// chance of larger ones is bounded apart), and α = −1/2. With fewer, Vaaler's trigonometric
// polynomials bound the indicator of [α, β) above and below: |ψ − V| ≤ Fejér kernel /
// (2 count + 2) for the sawtooth ψ, so the chance is known within the Fejér kernel's mean at α
// and β, small once the sums spread over many units of period / count. α is then half a period
// below 0, where no sum lies, and the sums must stay below half the period.
class Spectrum
{
public:
    struct Chance {
        double value = 0;
        double error = 0;
    };

    // The sums after `draws` draws, the threshold at `index`, rising by `rise` or rise + 1 a
    // draw. Frequencies whose terms are negligible from draw `firstUse` on are left out.
    Spectrum(const Winnings &w, const Lattice &l, const Frequencies &f, int draws,
             std::int64_t index, std::int64_t rise, int firstUse)
        : period_(f.period), count_(f.count), offset_(f.exact() ? 1 : f.period / 2),
          exact_(f.exact()), mass_(l.mass), draws_(draws)
    {
        const double each = kDropped / double(f.count);
        // A term is at most 2 |φ|^firstUse: below this floor, below its share.
        const double floor = std::pow(each / 2, 1.0 / std::max(1, firstUse));
        const auto use = [&](std::int64_t j, Complex phi) {
            if (std::abs(phi) < floor) {
                dropped_ += each;
                return true;
            }
            double weight, fejer = 0;
            if (exact_) {
                weight = 1 / (double(period_) * std::sin(kPi * double(j) / double(period_)));
                if (2 * j == period_)
                    weight /= 2;
            } else {
                const double u = double(j) / double(count_ + 1);
                weight = (kPi * u * (1 - u) / std::tan(kPi * u) + u) / (kPi * double(j));
                fejer = (1 - u) / double(count_ + 1);
            }
            const double bound = std::pow(std::abs(phi), firstUse) * 2 * (weight + fejer);
            if (bound < each) {
                dropped_ += bound;
                return true;
            }
            if (exact_ && std::int64_t(frequency_.size()) == kLargestExact) {
                full_ = true;
                return false;
            }
            const Complex now = power(phi, draws);
            const Complex low = times(phi, unitRoot(-productModulo(j, rise, period_), period_));
            const Complex high = times(low, unitRoot(-j, period_));
            const Complex from =
                times(now, unitRoot(productModulo(j, 2 * offset_ - 1, 2 * period_), 2 * period_));
            const Complex to =
                times(now, unitRoot(-productModulo(j, 2 * index + 1, 2 * period_), 2 * period_));
            frequency_.push_back(j);
            phi_.push(phi);
            low_.push(low);
            high_.push(high);
            from_.push(from);
            to_.push(to);
            weight_.push_back(weight);
            fejer_.push_back(fejer);
            coefficients_ += 2 * (weight + fejer);
            return true;
        };
        transformError_ = transformOf(w, l, f, floor, use,
                                      [&](std::int64_t run) { dropped_ += double(run) * each; });
    }

    bool exact() const { return exact_; }
    // Too many frequencies matter for an exact range: it needs bracketing.
    bool full() const { return full_; }
    // The most units atMost can be asked for.
    std::int64_t reachable() const { return period_ - offset_; }

    // One draw more, the threshold rising by rise + 1 when `higher`; the chance of the sums at
    // most the new threshold `index`.
    Chance next(bool higher, std::int64_t index)
    {
        ++draws_;
        const size_t n = frequency_.size();
        const Parts &rise = higher ? high_ : low_;
        const double *pr = phi_.re.data(), *pi = phi_.im.data();
        const double *rr = rise.re.data(), *ri = rise.im.data();
        double *fr = from_.re.data(), *fi = from_.im.data(), *tr = to_.re.data(),
               *ti = to_.im.data();
        const double *weight = weight_.data(), *fejer = fejer_.data();
        double main = 0, spread = 0;
        for (size_t i = 0; i < n; ++i) {
            const double a = fr[i] * pr[i] - fi[i] * pi[i], b = fr[i] * pi[i] + fi[i] * pr[i];
            const double c = tr[i] * rr[i] - ti[i] * ri[i], d = tr[i] * ri[i] + ti[i] * rr[i];
            fr[i] = a;
            fi[i] = b;
            tr[i] = c;
            ti[i] = d;
            main += weight[i] * (b - d);
            spread += fejer[i] * (a + c);
        }
        if (draws_ % 8 == 0)
            dropSmall();
        return chance(index, main, spread);
    }

    // The chance of the sums at most `units` after the draws so far. The phase at the threshold
    // turns by a constant step along each run of consecutive frequencies, set again from its exact
    // angle every 64.
    Chance atMost(std::int64_t units) const
    {
        const std::int64_t shift = (units + offset_) % period_;
        const Complex turn = unitRoot(-shift, period_);
        Complex phase;
        double main = 0, spread = 0;
        for (size_t i = 0; i < frequency_.size(); ++i) {
            const std::int64_t j = frequency_[i];
            if (i % 64 != 0 && j == frequency_[i - 1] + 1)
                phase = times(phase, turn);
            else
                phase = unitRoot(-productModulo(j, shift, period_), period_);
            const Complex from(from_.re[i], from_.im[i]);
            const Complex to = times(from, phase);
            main += weight_[i] * (from.imag() - to.imag());
            spread += fejer_[i] * (from.real() + to.real());
        }
        return chance(units, main, spread);
    }

private:
    Chance chance(std::int64_t index, double main, double spread) const
    {
        const double mass = std::pow(mass_, draws_);
        Chance c;
        c.value = double(index + offset_) / double(period_) * mass + main;
        c.error = dropped_ + double(draws_) * transformError_ * coefficients_;
        if (!exact_)
            c.error += std::max(0.0, mass / double(count_ + 1) + spread);
        return c;
    }

    // Terms shrink by |φ| each draw: one below its share now stays below it.
    void dropSmall()
    {
        const double each = kDropped / double(count_);
        size_t kept = 0;
        for (size_t i = 0; i < frequency_.size(); ++i) {
            const double bound =
                std::hypot(from_.re[i], from_.im[i]) * 2 * (weight_[i] + fejer_[i]);
            if (bound < each) {
                dropped_ += bound;
                continue;
            }
            frequency_[kept] = frequency_[i];
            for (Parts *v : {&phi_, &low_, &high_, &from_, &to_})
                v->move(i, kept);
            weight_[kept] = weight_[i];
            fejer_[kept] = fejer_[i];
            ++kept;
        }
        frequency_.resize(kept);
        for (Parts *v : {&phi_, &low_, &high_, &from_, &to_})
            v->resize(kept);
        weight_.resize(kept);
        fejer_.resize(kept);
    }

    // Complex numbers kept as their real and imaginary parts, for the loop over them.
    struct Parts {
        std::vector<double> re, im;
        void push(Complex z)
        {
            re.push_back(z.real());
            im.push_back(z.imag());
        }
        void move(size_t from, size_t to)
        {
            re[to] = re[from];
            im[to] = im[from];
        }
        void resize(size_t size)
        {
            re.resize(size);
            im.resize(size);
        }
    };

    std::int64_t period_, count_;
    std::int64_t offset_;  // from α to the first sum, 1/2 below
    bool exact_;
    bool full_ = false;
    double mass_;
    int draws_;
    double dropped_ = 0;
    double transformError_ = 0;
    double coefficients_ = 0;
    std::vector<std::int64_t> frequency_;
    // φ, φ times the threshold's rise (low or high), and φ^draws times the phase at α and at the
    // threshold.
    Parts phi_, low_, high_, from_, to_;
    std::vector<double> weight_, fejer_;
};

// --- Ranges of draws ----------------------------------------------------------------------------

// The threshold of the sums of units: not ahead after k draws.
std::int64_t thresholdOf(const Lattice &l, std::int64_t perDraw, int k)
{
    return std::int64_t(k) * (perDraw - l.base) / l.step;
}

// The way to take a bracketing transform of `count` frequencies (at most half the period):
// directly, or gridded when the amounts are many.
Frequencies withCount(Frequencies f, const Lattice &l, std::int64_t count)
{
    f.count = std::min(count, f.period / 2 - 1);
    const double direct = double(l.count) * double(f.count);
    const double gridded =
        4 * 8 * double(f.count) * std::log2(8 * double(f.count)) + 3 * kSpread * double(l.count);
    f.way = direct <= std::min(kDirectWork, gridded) ? Frequencies::Way::Direct
                                                     : Frequencies::Way::Gridded;
    return f;
}

// The frequencies for the sums of `draws` draws up to `top` units, and the chance of a sum
// reaching past the part of the period they are good for. Exact, if the transform can be taken,
// on the smallest even period that the sums reach with a chance below kReach; bracketed otherwise
// (or when `bracketed`), the sums kept below half the period.
Frequencies frequenciesFor(const Winnings &w, const Lattice &l, std::int64_t top, int draws,
                           bool bracketed, double &reach)
{
    const auto smallest = [&](std::int64_t least, std::int64_t part) {
        std::int64_t period = std::max<std::int64_t>(2, (least + 1) / 2 * 2);
        while ((reach = w.reachBound(l.cap, draws, double(period / part) * double(l.step))) >
               kReach)
            period += std::max<std::int64_t>(2, period / 8 * 2);
        return period;
    };
    // The ways' work: a term per amount and frequency, or transforms of the whole grid.
    const auto whole = [](std::int64_t size) { return 4 * double(size) * std::log2(double(size)); };
    if (!bracketed) {
        const std::int64_t period = smallest(top + 1, 1);
        std::int64_t power = 2;
        while (power < period)
            power *= 2;
        const double direct = double(l.count) * double(period / 2);
        if (direct <= kDirectWork && (direct <= whole(power) || power / 2 > kLargestExact))
            return {period, period / 2, Frequencies::Way::Direct};
        if (power / 2 <= kLargestExact) {
            reach = w.reachBound(l.cap, draws, double(power) * double(l.step));
            return {power, power / 2, Frequencies::Way::Whole};
        }
    }
    const std::int64_t period = smallest(2 * (top + 1), 2);
    return withCount({period, 0}, l, kFirstCount);
}

// The least units whose chance of not being exceeded reaches q, by bisection up to `top`, on the
// chance's value (side 0), its upper bound (1) or its lower bound (-1).
std::int64_t pointOf(const Spectrum &s, double q, std::int64_t top, int side)
{
    std::int64_t below = -1, above = top;
    while (above - below > 1) {
        const std::int64_t middle = below + (above - below) / 2;
        const Spectrum::Chance c = s.atMost(middle);
        (c.value + side * c.error >= q - 1e-12 ? above : below) = middle;
    }
    return above;
}

// The outlook; with `bracketAll` every range and the points are bracketed.
Outlook outlookOf(const Distribution &oneDraw, std::int64_t cost, int draws, Progress *progress,
                  bool bracketAll)
{
    if (draws <= 0 || oneDraw.amountTenths.empty())
        return {};
    const auto stopped = [&](int done) {
        if (!progress)
            return false;
        progress->report(done, draws);
        return progress->cancelled();
    };
    if (stopped(0))
        return {};
    const Winnings winnings(oneDraw);
    const std::int64_t perDraw = cost * 10;
    Outlook result;
    result.draws = draws;
    result.expectedNet = (oneDraw.mean() - double(cost)) * draws;
    result.aheadByDraw.assign(size_t(draws), 1.0);  // when every amount beats the cost

    // The chance to be ahead after every draw, in ranges of draws growing by half, each with the
    // amounts up to its last threshold: exact while every frequency that matters can be kept.
    std::unique_ptr<Spectrum> spectrum;
    Lattice lattice;
    bool bracketed = bracketAll;
    for (int done = 0; done < draws && winnings.least() <= perDraw;) {
        // Bracketed ranges keep few frequencies: their setup is the larger part, so they double.
        const int last = std::min(draws, done + std::max(1, bracketed ? done : done / 2));
        lattice = winnings.below(std::int64_t(last) * perDraw);
        const std::int64_t top = thresholdOf(lattice, perDraw, last);
        const std::int64_t rise = (perDraw - lattice.base) / lattice.step;
        double reach = 0;
        Frequencies f = frequenciesFor(winnings, lattice, top, last, bracketed, reach);
        // A bracket too wide is taken again with twice the frequencies, while that narrows it.
        for (double wide = 1;;) {
            spectrum = std::make_unique<Spectrum>(
                winnings, lattice, f, done, thresholdOf(lattice, perDraw, done), rise, done + 1);
            if (spectrum->full()) {
                f = frequenciesFor(winnings, lattice, top, last, true, reach);
                continue;
            }
            // Exact ranges after a bracketed one would not make the stated error smaller.
            bracketed = !f.exact();
            double worst = 0;
            int k = done + 1;
            for (; k <= last; ++k) {
                const std::int64_t index = thresholdOf(lattice, perDraw, k);
                const Spectrum::Chance c =
                    spectrum->next(index - thresholdOf(lattice, perDraw, k - 1) > rise, index);
                result.aheadByDraw[size_t(k - 1)] = std::clamp(1 - c.value, 0.0, 1.0);
                worst = std::max(worst, c.error + reach);
                if (!f.exact() && c.error > kBracketTarget && f.count < kLargestCount &&
                    c.error < 0.75 * wide) {
                    wide = c.error;
                    break;
                }
                if (k % 64 == 0 && stopped(k))
                    return {};
            }
            if (k > last) {
                result.aheadError = std::max(result.aheadError, worst);
                break;
            }
            f = withCount(f, lattice, 2 * f.count);
        }
        done = last;
    }
    result.aheadChance = result.aheadByDraw.back();

    // The sums after the last draw, up to a cap past the 95 % point.
    std::int64_t cap = std::max({std::int64_t(draws) * perDraw, winnings.least(), std::int64_t(1)});
    std::int64_t top = 0;
    for (;; cap *= 2) {
        if (!spectrum || lattice.cap != cap) {
            if (stopped(draws))
                return {};
            lattice = winnings.below(cap);
            const std::int64_t units = (cap - lattice.base) / lattice.step;
            double reach = 0;
            for (bool bracket : {bracketAll, true}) {
                Frequencies f = frequenciesFor(winnings, lattice, units, draws, bracket, reach);
                if (!f.exact())
                    f = withCount(f, lattice, kLargestCount);
                spectrum = std::make_unique<Spectrum>(winnings, lattice, f, draws, 0, 0, draws);
                if (!spectrum->full())
                    break;
            }
        }
        top = std::min((cap - lattice.base) / lattice.step, spectrum->reachable());
        const Spectrum::Chance c = spectrum->atMost(top);
        if (c.value - c.error >= 0.95 - 1e-12 || cap / draws >= winnings.largest())
            break;
    }
    const auto point = [&](double q, double &net) {
        const std::int64_t units = pointOf(*spectrum, q, top, 0);
        net = double(std::int64_t(draws) * lattice.base + units * lattice.step) / 10 -
              double(cost) * draws;
        if (spectrum->exact())
            return;
        const std::int64_t most =
            std::max(units - pointOf(*spectrum, q, top, 1), pointOf(*spectrum, q, top, -1) - units);
        result.pointError = std::max(result.pointError, double(most * lattice.step) / 10);
    };
    point(0.5, result.median);
    point(0.05, result.low);
    point(0.95, result.high);
    if (result.aheadError < 1e-12)
        result.aheadError = 0;  // exact to double rounding
    if (progress)
        progress->report(draws, draws);
    return result;
}

}  // namespace

Outlook outlook(const Distribution &oneDraw, std::int64_t cost, int draws, Progress *progress)
{
    return outlookOf(oneDraw, cost, draws, progress, false);
}

namespace detail
{

Outlook bracketedOutlook(const Distribution &oneDraw, std::int64_t cost, int draws)
{
    return outlookOf(oneDraw, cost, draws, nullptr, true);
}

}  // namespace detail

}  // namespace lorvik
