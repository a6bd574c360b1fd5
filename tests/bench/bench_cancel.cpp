// How long the engine's long work takes to stop once cancelled, on the largest inputs the program
// admits. Each piece of work runs on a thread of its own with a progress that turns cancelled at a
// set time. Printed are when the work first asked whether it is cancelled, the longest it then
// went without asking (up to the cancel, or to its end), and the time from the cancel to the first
// ask that saw it and to the return.
//
//   lorvik-bench-cancel [--after MS[,MS...]] [SCENARIO...]
//     SCENARIO: simulation enumeration multiple outlook search check history store (all by
//     default);
//     --after: when to cancel, in milliseconds after the start (default 1000,4000).
#include "app/files/drawstore.h"
#include "core/analysis/analysis.h"
#include "core/files/historycheck.h"
#include "core/plan/plan.h"
#include "core/threads/workers.h"
#include "core/wheel/check.h"
#include "core/wheel/search.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace lorvik;

namespace
{

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Cancelled from `at` on; keeps when it was asked, and the last progress it heard. Asked from any
// thread.
class CancelAt : public Progress
{
public:
    explicit CancelAt(Clock::time_point at) : at_(at) {}

    void report(qint64 done, qint64 total) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        lastReport_ = std::to_string(done) + "/" + std::to_string(total);
    }
    bool cancelled() const override
    {
        const Clock::time_point now = Clock::now();
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!firstAsk_)
            firstAsk_ = now;
        else if (!seenAt_)
            longestGap_ = std::max(longestGap_, now - last_);
        last_ = now;
        if (now < at_)
            return false;
        if (!seenAt_)
            seenAt_ = now;
        return true;
    }

    // Counts the time from the last ask to the return as time without asking.
    void returned(Clock::time_point when)
    {
        if (firstAsk_ && !seenAt_)
            longestGap_ = std::max(longestGap_, when - last_);
    }
    std::optional<Clock::time_point> firstAsk() const { return firstAsk_; }
    std::optional<Clock::time_point> seenAt() const { return seenAt_; }
    Clock::duration longestGap() const { return longestGap_; }
    std::string lastReport() const { return lastReport_.empty() ? "none" : lastReport_; }

private:
    const Clock::time_point at_;
    mutable std::mutex mutex_;
    mutable std::optional<Clock::time_point> firstAsk_, seenAt_;
    mutable Clock::time_point last_;
    mutable Clock::duration longestGap_{};
    std::string lastReport_;
};

std::vector<int> cancelTimes = {1000, 4000};

// Runs the work once per cancel time and prints what it took; the work returns a few words on
// what it gave back.
void measure(const char *name, const std::function<std::string(Progress *)> &work)
{
    for (int after : cancelTimes) {
        const Clock::time_point start = Clock::now();
        const Clock::time_point at = start + std::chrono::milliseconds(after);
        CancelAt progress(at);
        std::string outcome;
        Clock::time_point returned;
        std::thread worker([&] {
            outcome = work(&progress);
            returned = Clock::now();
        });
        worker.join();
        progress.returned(returned);
        std::printf("%-20s cancel at %5d ms: ", name, after);
        if (returned < at)
            std::printf("done after %.0f ms; ", milliseconds(returned - start));
        if (progress.firstAsk())
            std::printf("first ask after %.0f ms, then at most %.0f ms without asking",
                        milliseconds(*progress.firstAsk() - start),
                        milliseconds(progress.longestGap()));
        else
            std::printf("never asked");
        if (returned >= at) {
            if (progress.seenAt())
                std::printf("; cancel seen after %.1f ms", milliseconds(*progress.seenAt() - at));
            std::printf(", returned after %.1f ms", milliseconds(returned - at));
        }
        std::printf(" (last report %s; %s)\n", progress.lastReport().c_str(), outcome.c_str());
        std::fflush(stdout);
    }
}

// xorshift64*: quick, and the same inputs on every run.
class Random
{
public:
    explicit Random(quint64 seed) : state_(seed) {}
    quint32 below(quint32 n)
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return quint32(((state_ * 0x2545F4914F6CDD1Dull) >> 32) * n >> 32);
    }

private:
    quint64 state_;
};

NumberSet randomSet(Random &random, int pool, int size)
{
    NumberSet set;
    while (set.size() < size)
        set.insert(1 + int(random.below(quint32(pool))));
    return set;
}

// The most tickets a ticket list file may hold, of `size` numbers over 1 .. pool.
Plan ticketList(int pool, int size, int count, quint64 seed)
{
    Random random(seed);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    plan.tickets.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        plan.tickets.push_back(randomSet(random, pool, size));
    return plan;
}

constexpr int kMostTickets = 10'000'000;

std::string analysisOutcome(const Analysis &a)
{
    return std::to_string(a.oneDraw.amountTenths.size()) + " amounts, " +
           std::to_string(a.simulatedDraws) + " draws simulated";
}

void simulation()
{
    const Plan plan = ticketList(80, 10, kMostTickets, 1);
    measure("simulation", [&](Progress *progress) {
        return analysisOutcome(analyze(plan, Game::lorvik(), progress));
    });
}

void enumeration()
{
    const Plan plan = ticketList(24, 10, kMostTickets, 2);
    measure("enumeration", [&](Progress *progress) {
        return analysisOutcome(analyze(plan, Game::lorvik(), progress));
    });
}

// 选10 over 27 numbers: 8,436,285 tickets, simulated ticket by ticket.
void multiple()
{
    Plan plan;
    plan.playType = 10;
    for (int n = 1; n <= 27; ++n)
        plan.numbers.insert(n);
    measure("multiple", [&](Progress *progress) {
        return analysisOutcome(
            detail::simulate(plan, Game::lorvik(), kSimulatedDraws, progress, 1));
    });
}

// The slip allows up to 10,000 draws; the distribution of a list over 24 numbers has many
// amounts.
void outlookOfMostDraws()
{
    const Plan plan = ticketList(24, 6, 2000, 3);
    const Analysis a = analyze(plan);
    measure("outlook", [&](Progress *progress) {
        const Outlook o = outlook(a.oneDraw, a.cost, 10000, progress);
        return std::to_string(o.draws) + " draws, " + std::to_string(o.aheadByDraw.size()) +
               " points";
    });
}

// At v = 24, where the sweep of every accepted p, m, t (p <= 10) found the longest work: a large
// greedy construction, a covering with every ticket of the pool and a deep lotto-design check.
const WheelParams kSearched[] = {{24, 10, 15, 8}, {24, 10, 9, 9}};
const WheelParams kChecked[] = {{24, 10, 14, 10}, {24, 10, 19, 10}, {24, 10, 17, 9}};

std::string nameOf(const char *what, const WheelParams &params)
{
    return std::string(what) + " " + std::to_string(params.numbers) + "," +
           std::to_string(params.playType) + "," + std::to_string(params.ifDrawn) + "," +
           std::to_string(params.hits);
}

void search()
{
    for (const WheelParams &params : kSearched)
        measure(nameOf("search", params).c_str(), [&](Progress *progress) {
            WheelSearch search;
            search.seconds = 600;
            return std::to_string(searchWheel(params, search, progress).size()) + " tickets";
        });
}

void check()
{
    for (const WheelParams &params : kChecked) {
        WheelSearch quick;
        quick.steps = 1;
        const std::vector<WheelTicket> tickets = searchWheel(params, quick);
        measure(nameOf("check", params).c_str(), [&](Progress *progress) {
            const WheelCheck c = checkWheel(params, tickets, progress);
            return std::string(c.complete ? "complete" : "incomplete") + " over " +
                   std::to_string(tickets.size()) + " tickets";
        });
    }
}

// A million draws, as many as a history file may hold, against ten million tickets.
void history()
{
    const Plan plan = ticketList(80, 10, kMostTickets, 4);
    Random random(5);
    std::vector<Draw> draws;
    draws.reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        draws.push_back({std::to_string(i + 1), randomSet(random, 80, 20)});
    measure("history", [&](Progress *progress) {
        return std::to_string(checkHistory(plan, draws, defaultThreads(), progress).size()) +
               " rows";
    });
}

// A million draws written into an empty store, in one transaction rolled back at the cancel.
void store()
{
    Random random(6);
    std::vector<Draw> draws;
    draws.reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        Draw draw{std::to_string(3'000'000 + i), randomSet(random, 80, 20)};
        draw.hasIssue = true;
        draws.push_back(draw);
    }
    const QTemporaryDir directory;
    measure("store", [&](Progress *progress) {
        const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
        QFile::remove(path);
        DrawStore::Opened opened = DrawStore::open(path);
        const DrawStore::Imported imported = opened.store->import(draws, progress);
        return imported.fault ? text::fault(imported.fault)
                              : std::to_string(imported.plan.added.size()) + " draws stored";
    });
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);  // the store's SQL driver is a plugin
    const std::vector<std::pair<std::string, void (*)()>> scenarios = {
        {"simulation", simulation}, {"enumeration", enumeration},
        {"multiple", multiple},     {"outlook", outlookOfMostDraws},
        {"search", search},         {"check", check},
        {"history", history},       {"store", store}};
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--after" && i + 1 < argc) {
            cancelTimes.clear();
            for (const QString &ms : QString::fromLatin1(argv[++i]).split(QLatin1Char(',')))
                cancelTimes.push_back(ms.toInt());
        } else {
            chosen.push_back(arg);
        }
    }
    for (const auto &[name, run] : scenarios)
        if (chosen.empty() || std::find(chosen.begin(), chosen.end(), name) != chosen.end())
            run();
    return 0;
}
