#include "core/files/historycheck.h"

#include "core/threads/workers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace lorvik
{

namespace
{

constexpr int kHistoryChunk = 64;  // most draws per unit of work and per progress report

// Hit counts of one play type's tickets against four draws at once, so each ticket is loaded
// once for four draws.
[[gnu::always_inline]] inline void countHitsLoop(const std::uint64_t *low,
                                                 const std::uint64_t *high, int count,
                                                 const std::uint64_t *drawLow,
                                                 const std::uint64_t *drawHigh,
                                                 std::uint32_t (*hits)[16])
{
    const std::uint64_t l0 = drawLow[0], l1 = drawLow[1], l2 = drawLow[2], l3 = drawLow[3];
    const std::uint64_t h0 = drawHigh[0], h1 = drawHigh[1], h2 = drawHigh[2], h3 = drawHigh[3];
    for (int i = 0; i < count; ++i) {
        const std::uint64_t l = low[i];
        const std::uint64_t h = high[i];
        ++hits[0][__builtin_popcountll(l & l0) + __builtin_popcountll(h & h0)];
        ++hits[1][__builtin_popcountll(l & l1) + __builtin_popcountll(h & h1)];
        ++hits[2][__builtin_popcountll(l & l2) + __builtin_popcountll(h & h2)];
        ++hits[3][__builtin_popcountll(l & l3) + __builtin_popcountll(h & h3)];
    }
}

using CountHits = void (*)(const std::uint64_t *, const std::uint64_t *, int, const std::uint64_t *,
                           const std::uint64_t *, std::uint32_t (*)[16]);

void countHitsPortable(const std::uint64_t *low, const std::uint64_t *high, int count,
                       const std::uint64_t *drawLow, const std::uint64_t *drawHigh,
                       std::uint32_t (*hits)[16])
{
    countHitsLoop(low, high, count, drawLow, drawHigh, hits);
}

#if defined(__x86_64__)
// The same loop built for the popcount instruction, chosen at run time where the processor has
// it; the counts are the same either way.
__attribute__((target("popcnt"))) void countHitsPopcnt(const std::uint64_t *low,
                                                       const std::uint64_t *high, int count,
                                                       const std::uint64_t *drawLow,
                                                       const std::uint64_t *drawHigh,
                                                       std::uint32_t (*hits)[16])
{
    countHitsLoop(low, high, count, drawLow, drawHigh, hits);
}
#endif

CountHits chooseCountHits()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("popcnt"))
        return countHitsPopcnt;
#endif
    return countHitsPortable;
}

const CountHits countHits = chooseCountHits();

// Ticket checks in a unit of work of checkHistory, and between two questions to the progress
// within a unit: some milliseconds' work. A unit holds as many draws as make about
// kChecksPerChunk checks, a multiple of four from 4 to kHistoryChunk; with so many tickets that
// four draws take longer, the progress is asked between spans of kTicketsPerAsk tickets.
constexpr std::int64_t kChecksPerChunk = std::int64_t(1) << 22;
constexpr int kTicketsPerAsk = 1 << 20;

int historyChunk(std::int64_t tickets)
{
    return int(std::clamp<std::int64_t>(
        kChecksPerChunk / std::max<std::int64_t>(tickets, 1) / 4 * 4, 4, kHistoryChunk));
}

// The tickets by play type, as flat arrays of masks; `whole` false when cancelled while sorting
// them. The arrays are counted first and taken whole, as growing one of millions of tickets moves
// it at once; the progress is asked every 65,536 tickets, new memory being slow to come by.
struct TicketGroups {
    std::vector<std::uint64_t> low[kPlayTypes + 1];
    std::vector<std::uint64_t> high[kPlayTypes + 1];
    bool whole = false;

    TicketGroups(const std::vector<NumberSet> &tickets, Progress *progress)
    {
        const auto cancelledAt = [&](std::size_t i) {
            return progress && i % 65536 == 0 && progress->cancelled();
        };
        std::array<std::size_t, kPlayTypes + 1> counts{};
        for (std::size_t i = 0; i < tickets.size(); ++i) {
            if (cancelledAt(i))
                return;
            const int p = tickets[i].size();
            if (p >= 1 && p <= kPlayTypes)
                ++counts[std::size_t(p)];
        }
        for (int p = 1; p <= kPlayTypes; ++p) {
            low[p].reserve(counts[std::size_t(p)]);
            high[p].reserve(counts[std::size_t(p)]);
        }
        for (std::size_t i = 0; i < tickets.size(); ++i) {
            if (cancelledAt(i))
                return;
            const NumberSet &ticket = tickets[i];
            const int p = ticket.size();
            if (p < 1 || p > kPlayTypes)
                continue;
            low[p].push_back(ticket.low);
            high[p].push_back(ticket.high);
        }
        whole = true;
    }
};

struct DrawResult {
    std::int64_t winningTickets = 0;
    Fen prize = 0;
};

// Checks the draws [from, to); false, with the results unfinished, once keepGoing() says to stop.
template <typename KeepGoing>
bool checkTicketDraws(const TicketGroups &groups, const std::vector<Draw> &draws, int from, int to,
                      DrawResult *results, KeepGoing &&keepGoing)
{
    int sinceAsked = 0;
    for (int d = from; d < to; d += 4) {
        std::uint64_t drawLow[4] = {};
        std::uint64_t drawHigh[4] = {};
        const int n = std::min(4, to - d);
        for (int i = 0; i < n; ++i) {
            drawLow[i] = draws[std::size_t(d + i)].numbers.low;
            drawHigh[i] = draws[std::size_t(d + i)].numbers.high;
        }
        CheckResult checked[4];
        for (int p = 1; p <= kPlayTypes; ++p) {
            if (groups.low[p].empty())
                continue;
            std::uint32_t hits[4][16] = {};
            const int count = int(groups.low[p].size());
            for (int first = 0; first < count; first += kTicketsPerAsk) {
                const int span = std::min(kTicketsPerAsk, count - first);
                if (sinceAsked >= kTicketsPerAsk) {
                    if (!keepGoing())
                        return false;
                    sinceAsked = 0;
                }
                sinceAsked += span;
                countHits(groups.low[p].data() + first, groups.high[p].data() + first, span,
                          drawLow, drawHigh, hits);
            }
            for (int i = 0; i < n; ++i)
                for (int h = 0; h <= p; ++h)
                    checked[i].tickets[std::size_t(p)][std::size_t(h)] = hits[i][h];
        }
        for (int i = 0; i < n; ++i)
            results[d + i] = {checked[i].winningTickets(), checked[i].winnings()};
    }
    return true;
}

// The rows of the draws checked without a gap, with their running sums.
std::vector<HistoryRow> rowsOf(const std::vector<Draw> &draws,
                               const std::vector<DrawResult> &results, int rows, Fen cost)
{
    std::vector<HistoryRow> table;
    table.reserve(std::size_t(rows));
    HistoryRow last;
    for (int d = 0; d < rows; ++d) {
        HistoryRow row;
        row.id = draws[std::size_t(d)].id;
        row.date = draws[std::size_t(d)].date;
        row.winningTickets = results[std::size_t(d)].winningTickets;
        row.prize = results[std::size_t(d)].prize;
        row.cost = cost;
        row.prizeSoFar = last.prizeSoFar + row.prize;
        row.costSoFar = last.costSoFar + cost;
        table.push_back(row);
        last = row;
    }
    return table;
}

}  // namespace

std::vector<HistoryRow> checkHistory(const Plan &plan, const std::vector<Draw> &draws,
                                     unsigned threads, Progress *progress)
{
    if (incompleteReason(plan) || draws.empty())
        return {};
    const int total = int(draws.size());
    std::vector<DrawResult> results(draws.size());
    const bool closedForm = plan.kind != Plan::Kind::Tickets;
    const int chunkDraws =
        closedForm ? kHistoryChunk : historyChunk(std::int64_t(plan.tickets.size()));
    const int chunks = (total + chunkDraws - 1) / chunkDraws;
    std::vector<char> chunkDone(std::size_t(chunks), 0);
    std::atomic<bool> stop{progress && progress->cancelled()};
    std::mutex reporting;  // progress hears from one thread at a time
    std::int64_t drawsDone = 0;
    const auto keepGoing = [&] {
        if (progress && !stop) {
            const std::lock_guard<std::mutex> lock(reporting);
            if (progress->cancelled())
                stop = true;
        }
        return !stop;
    };

    std::unique_ptr<TicketGroups> groups;
    if (!closedForm) {
        groups = std::make_unique<TicketGroups>(plan.tickets, progress);
        if (!groups->whole)
            return {};
    }

    const auto work = [&](int chunk, unsigned) {
        const int from = chunk * chunkDraws;
        const int to = std::min(total, from + chunkDraws);
        if (closedForm) {
            for (int d = from; d < to; ++d) {
                const CheckResult checked = checkPlan(plan, draws[std::size_t(d)].numbers);
                results[std::size_t(d)] = {checked.winningTickets(), checked.winnings()};
            }
        } else if (!checkTicketDraws(*groups, draws, from, to, results.data(), keepGoing)) {
            return;
        }
        chunkDone[std::size_t(chunk)] = 1;
        if (progress) {
            const std::lock_guard<std::mutex> lock(reporting);
            drawsDone += to - from;
            progress->report(drawsDone, total);
            if (progress->cancelled())
                stop = true;
        }
    };

    // The closed form is immediate; long ticket lists share the draws among the threads.
    const std::int64_t ticketDraws = closedForm ? 0 : std::int64_t(plan.tickets.size()) * total;
    runChunks(chunks, ticketDraws < 4'000'000 ? 1 : threads, work, stop);

    int rows = 0;
    while (rows < chunks && chunkDone[std::size_t(rows)])
        ++rows;
    rows = std::min(total, rows * chunkDraws);
    // The plan is complete: a list costs its tickets, without looking at each again.
    const std::int64_t yuan =
        closedForm ? planCost(plan) : kTicketPrice * std::int64_t(plan.tickets.size());
    return rowsOf(draws, results, rows, Fen(yuan) * kFenPerYuan);
}

}  // namespace lorvik
