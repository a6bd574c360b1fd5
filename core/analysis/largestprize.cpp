#include "core/analysis/largestprize.h"

#include "core/bits/binomial.h"
#include "core/bits/wide.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace lorvik
{

namespace
{

constexpr int kSides = kPlayTypes + 1;
constexpr std::int64_t kInfeasible = -1;

// Tickets of play type p with h hits so far and u numbers not yet decided form one class.
constexpr int classOf(int p, int h, int u)
{
    return (p * kSides + h) * kSides + u;
}

class Search
{
public:
    Search(const Plan &plan, const Game &game, int milliseconds, Progress *progress)
        : game_(game), progress_(progress),
          deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds))
    {
        setUp(plan);
    }

    LargestPrize run()
    {
        LargestPrize result;
        const std::int64_t root = bound(0, game_.drawn);
        if (root == kInfeasible)
            return result;
        walk(0, game_.drawn, root);
        result.amountTenths = best_;
        result.boundTenths = std::max(best_, pending_);
        if (stopped_)
            result.boundTenths = std::max(best_, std::min(result.boundTenths, priced()));
        result.proven = result.boundTenths == best_;
        if (!stopped_)
            result.chance =
                double(static_cast<long double>(ties_) /
                       static_cast<long double>(wideCombination(game_.numbers, game_.drawn)));
        return result;
    }

private:
    void setUp(const Plan &plan)
    {
        std::array<int, kNumbers + 1> holders{};
        for (const NumberSet &ticket : plan.tickets)
            for (int n : ticket.numbers())
                ++holders[size_t(n)];
        // The numbers on most tickets first: deciding them moves the bound most.
        for (int n = 1; n <= game_.numbers; ++n)
            if (holders[size_t(n)] > 0)
                order_.push_back(n);
        std::stable_sort(order_.begin(), order_.end(),
                         [&](int a, int b) { return holders[size_t(a)] > holders[size_t(b)]; });
        std::array<int, kNumbers + 1> position{};
        position.fill(-1);
        for (size_t i = 0; i < order_.size(); ++i)
            position[size_t(order_[i])] = int(i);
        outside_ = game_.numbers - int(order_.size());

        holdersOf_.resize(order_.size());
        for (const NumberSet &ticket : plan.tickets) {
            const int t = int(playType_.size());
            int open = 0;
            for (int n : ticket.numbers())
                if (n <= game_.numbers) {
                    holdersOf_[size_t(position[size_t(n)])].push_back(t);
                    ++open;
                }
            tickets_.emplace_back();
            for (int n : ticket.numbers())
                if (n <= game_.numbers)
                    tickets_.back().push_back(position[size_t(n)]);
            playType_.push_back(std::uint8_t(ticket.size()));
            hits_.push_back(0);
            open_.push_back(std::uint8_t(open));
            ++count_[size_t(classOf(ticket.size(), 0, open))];
        }
        for (int p = 1; p <= kPlayTypes; ++p)
            for (int h = 0; h <= p; ++h)
                for (int u = 0; h + u <= p; ++u)
                    classes_.push_back(classOf(p, h, u));
        for (int p = 1; p <= kPlayTypes; ++p)
            for (int low = 0; low <= p; ++low) {
                std::int64_t most = 0;
                for (int high = low; high <= p; ++high) {
                    most = std::max(most, game_.prizeTenths[size_t(p)][size_t(high)]);
                    most_[size_t(classOf(p, low, high))] = most;
                }
            }
    }

    // A second bound for a search cut short: each drawn number costs a price shared by the
    // tickets holding it, and every ticket then picks its best hits alone; the price of the
    // draw's slots plus those bests is at least what any draw pays, at every price.
    std::int64_t priced() const
    {
        std::vector<double> prices;
        for (int p = 1; p <= kPlayTypes; ++p)
            for (int h = 1; h <= p; ++h)
                prices.push_back(double(game_.prizeTenths[size_t(p)][size_t(h)]) / h);
        double least = std::numeric_limits<double>::infinity();
        std::vector<double> shares;
        for (const double price : prices) {
            double total = price * game_.drawn;
            for (size_t t = 0; t < tickets_.size(); ++t) {
                shares.clear();
                for (int index : tickets_[t])
                    shares.push_back(price / double(holdersOf_[size_t(index)].size()));
                std::sort(shares.begin(), shares.end());
                const int p = playType_[t];
                double cost = 0;
                double most = double(game_.prizeTenths[size_t(p)][0]);
                for (size_t k = 1; k <= shares.size(); ++k) {
                    cost += shares[k - 1];
                    most = std::max(most, double(game_.prizeTenths[size_t(p)][k]) - cost);
                }
                total += most;
            }
            least = std::min(least, total);
        }
        return std::int64_t(std::floor(least + 1e-6));
    }

    // The most the draws that agree with the decisions before `next` can pay, with `slots`
    // numbers still to draw; kInfeasible when they cannot be drawn.
    std::int64_t bound(size_t next, int slots) const
    {
        const int undecided = int(order_.size() - next);
        if (slots < 0 || slots > undecided + outside_)
            return kInfeasible;
        std::int64_t total = 0;
        for (int c : classes_) {
            const std::int64_t n = count_[size_t(c)];
            if (n == 0)
                continue;
            const int u = c % kSides, h = c / kSides % kSides, p = c / (kSides * kSides);
            const int high = h + std::min(u, slots);
            const int low = h + std::max(0, slots - (undecided - u) - outside_);
            total += n * most_[size_t(classOf(p, low, high))];
        }
        return total;
    }

    void decide(size_t index, bool drawn, int step)
    {
        for (int t : holdersOf_[index]) {
            --count_[size_t(classOf(playType_[size_t(t)], hits_[size_t(t)], open_[size_t(t)]))];
            hits_[size_t(t)] = std::uint8_t(hits_[size_t(t)] + (drawn ? step : 0));
            open_[size_t(t)] = std::uint8_t(open_[size_t(t)] - step);
            ++count_[size_t(classOf(playType_[size_t(t)], hits_[size_t(t)], open_[size_t(t)]))];
        }
    }

    bool outOfTime()
    {
        if (++nodes_ % 4096 != 0)
            return stopped_;
        stopped_ =
            std::chrono::steady_clock::now() > deadline_ || (progress_ && progress_->cancelled());
        return stopped_;
    }

    // Every way to decide the numbers from `next` on, the more promising side first; a side
    // whose bound is below the best found cannot pay as much, and sides left unseen when time
    // runs out keep their bound in pending_.
    void walk(size_t next, int slots, std::int64_t here)
    {
        if (here < best_)
            return;
        if (outOfTime()) {
            pending_ = std::max(pending_, here);
            return;
        }
        if (next == order_.size()) {
            const Uint128 draws = wideCombination(outside_, slots);
            if (here > best_) {
                best_ = here;
                ties_ = 0;
            }
            ties_ += draws;
            return;
        }
        std::int64_t sides[2];
        for (int drawn = 0; drawn < 2; ++drawn) {
            decide(next, drawn, 1);
            sides[drawn] = bound(next + 1, slots - drawn);
            decide(next, drawn, -1);
        }
        const int first = sides[1] >= sides[0] ? 1 : 0;
        for (const int drawn : {first, 1 - first}) {
            if (sides[drawn] == kInfeasible)
                continue;
            decide(next, drawn, 1);
            walk(next + 1, slots - drawn, sides[drawn]);
            decide(next, drawn, -1);
        }
    }

    const Game &game_;
    Progress *progress_;
    const std::chrono::steady_clock::time_point deadline_;
    std::vector<int> order_;  // the pool's numbers in the order they are decided
    int outside_ = 0;         // numbers on no ticket
    std::vector<std::vector<int>> holdersOf_;
    std::vector<std::vector<int>> tickets_;  // each ticket's numbers by their place in order_
    std::vector<std::uint8_t> playType_, hits_, open_;
    std::array<std::int64_t, kSides * kSides * kSides> count_{};
    std::array<std::int64_t, kSides * kSides * kSides>
        most_{};  // most a class with these hits can win
    std::vector<int> classes_;
    std::int64_t best_ = -1;
    std::int64_t pending_ = -1;
    Uint128 ties_ = 0;
    std::int64_t nodes_ = 0;
    bool stopped_ = false;
};

}  // namespace

LargestPrize searchLargestPrize(const Plan &plan, const Game &game, int milliseconds,
                                Progress *progress)
{
    return Search(plan, game, milliseconds, progress).run();
}

}  // namespace lorvik
