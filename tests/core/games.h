#ifndef LORVIK_TESTS_CORE_GAMES_H
#define LORVIK_TESTS_CORE_GAMES_H

// References of the analysis' tests: small games counted draw by draw, the moments of one ticket
// from Pascal's triangle, and a progress that cancels after some reports.
#include "core/analysis/analysis.h"
#include "core/random/random.h"
#include "plans.h"
#include "references.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace reference
{

// The threads the tests let the engine use: one under node, which has none to give.
#if defined(__EMSCRIPTEN__)
constexpr unsigned kThreads = 1;
#else
constexpr unsigned kThreads = 2;
#endif

// QCOMPARE's comparison of doubles: relative to 1e-12, or within 1e-12 of an expected 0.
inline bool fuzzy(double actual, double expected)
{
    if (std::fabs(expected) <= 1e-12)
        return std::fabs(actual) <= 1e-12;
    return std::fabs(actual - expected) * 1e12 <= std::min(std::fabs(actual), std::fabs(expected));
}

// A small game with a made-up prize table: `rows[p]` lists the prizes (tenths) for 0 .. p hits.
inline lorvik::Game smallGame(int numbers, int drawn,
                              const std::vector<std::vector<std::int64_t>> &rows)
{
    lorvik::Game game;
    game.numbers = numbers;
    game.drawn = drawn;
    for (size_t p = 1; p < rows.size(); ++p)
        for (size_t h = 0; h < rows[p].size(); ++h)
            game.prizeTenths[p][h] = rows[p][h];
    return game;
}

inline std::vector<lorvik::NumberSet> ticketsOf(const lorvik::Plan &plan)
{
    std::vector<lorvik::NumberSet> tickets;
    lorvik::forEachTicket(plan, [&](const lorvik::NumberSet &ticket) {
        tickets.push_back(ticket);
        return true;
    });
    return tickets;
}

inline lorvik::Plan listed(const lorvik::Plan &plan)
{
    lorvik::Plan list;
    list.kind = lorvik::Plan::Kind::Tickets;
    list.tickets = ticketsOf(plan);
    return list;
}

// Every draw of a small game, looked at ticket by ticket.
struct BruteForce {
    std::map<std::int64_t, std::int64_t> draws;  // winnings -> draws
    std::int64_t all = 0;
    struct Row {
        std::int64_t draws = 0, least = 0, largest = 0;
        Wide sum = 0;
    };
    std::vector<Row> pool;
};

inline BruteForce bruteForce(const lorvik::Plan &plan, const lorvik::Game &game)
{
    const std::vector<lorvik::NumberSet> tickets = ticketsOf(plan);
    lorvik::NumberSet poolSet;
    for (const lorvik::NumberSet &ticket : tickets)
        poolSet = poolSet | ticket;
    BruteForce result;
    result.pool.resize(size_t(poolSet.size() + 1));
    for (std::uint64_t mask = 0; mask < (std::uint64_t(1) << game.numbers); ++mask) {
        if (__builtin_popcountll(mask) != game.drawn)
            continue;
        const lorvik::NumberSet draw{mask, 0};
        std::int64_t won = 0;
        for (const lorvik::NumberSet &ticket : tickets)
            won += game.prizeTenths[size_t(ticket.size())][size_t(ticket.common(draw))];
        ++result.draws[won];
        ++result.all;
        BruteForce::Row &row = result.pool[size_t(poolSet.common(draw))];
        row.least = row.draws ? std::min(row.least, won) : won;
        row.largest = row.draws ? std::max(row.largest, won) : won;
        row.sum += won;
        ++row.draws;
    }
    return result;
}

// Expected prize (tenths) of one ticket of a play type over C(80, 20) draws, as a fraction.
struct Moments {
    Wide first = 0, second = 0;  // numerators of E[X] and E[X^2] over C(80, 20)
};
inline Moments oneTicket(int playType)
{
    const lorvik::Game game = lorvik::Game::lorvik();
    Moments m;
    for (int h = 0; h <= playType; ++h) {
        const Wide draws = pascal(playType, h) * pascal(80 - playType, 20 - h);
        const Wide prize = game.prizeTenths[size_t(playType)][size_t(h)];
        m.first += draws * prize;
        m.second += draws * prize * prize;
    }
    return m;
}

// `count` tickets of 1 .. 10 numbers drawn from 1 .. pool.
inline lorvik::Plan randomList(int pool, int count, std::uint64_t seed)
{
    lorvik::Random random(seed);
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Tickets;
    plan.tickets.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        lorvik::NumberSet ticket;
        const int size = 1 + int(random.below(10));
        while (ticket.size() < size)
            ticket.insert(1 + int(random.below(std::uint32_t(pool))));
        plan.tickets.push_back(ticket);
    }
    return plan;
}

inline lorvik::Distribution distributionOf(const std::map<std::int64_t, double> &atoms)
{
    lorvik::Distribution d;
    for (const auto &[x, p] : atoms) {
        d.amountTenths.push_back(x);
        d.chances.push_back(p);
    }
    return d;
}

// Three hundred amounts in single tenths, lumpy chances: a lattice too fine to transform whole.
inline std::map<std::int64_t, double> spreadAmounts()
{
    std::map<std::int64_t, double> spread;
    double total = 0;
    for (int i = 0; i < 300; ++i) {
        const double w = 1.0 / (1 + i) + (i % 7) * 0.01;
        spread[std::int64_t(i) * 13 + (i % 5)] = w;
        total += w;
    }
    for (auto &atom : spread)
        atom.second /= total;
    return spread;
}

class CancelAfter : public lorvik::Progress
{
public:
    explicit CancelAfter(int reports) : left_(reports) {}
    void report(long long done, long long total) override
    {
        lastDone = done;
        lastTotal = total;
        ++reports;
        --left_;
    }
    bool cancelled() const override { return left_ <= 0; }
    long long lastDone = -1, lastTotal = -1;
    int reports = 0;

private:
    int left_;
};

}  // namespace reference

#endif
