// The search for reduced bets from the command line.
//
//   lorvik-wheel V P M T [--seconds S] [--steps N] [--seed X] [--start STORE] [--goal G]
//                [--stats]
//     searches for tickets of P of V numbers keeping "M drawn, T hit" and prints the set as a
//     store line; with --stats prints "size seconds bound shipped" instead. --start improves on
//     the set STORE holds for the parameters; --goal stops at a set of G tickets.
//   lorvik-wheel --merge OUT STORE...
//     writes to OUT the smallest checked set of each parameters found in the stores.
#include "fault.h"
#include "wheel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace lorvik;

namespace
{

QByteArray readFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    return file.readAll();
}

WheelStore readStore(const char *path)
{
    QStringList problems;
    const WheelStore store = WheelStore::fromText(readFile(path), &problems);
    for (const QString &problem : qAsConst(problems))
        std::fprintf(stderr, "%s: %s\n", path, qPrintable(problem));
    return store;
}

int merge(int argc, char **argv)
{
    WheelStore merged;
    for (int i = 3; i < argc; ++i) {
        const WheelStore store = readStore(argv[i]);
        const QVector<WheelParams> parameters = store.parameters();
        for (const WheelParams &params : parameters)
            merged.offer(params, store.best(params));
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 2;
    }
    out.write("# Reduced bets found by scripts/make-wheels: \"v p m t:\" and the tickets as "
              "hexadecimal masks\n# of positions in the pool (bit i: the i-th smallest number).\n");
    out.write(merged.toText());
    std::fprintf(stderr, "%d sets\n", merged.size());
    return 0;
}

int usage()
{
    std::fprintf(
        stderr, "usage: lorvik-wheel V P M T [--seconds S] [--steps N] [--seed X] "
                "[--start STORE] [--goal G] [--stats]\n       lorvik-wheel --merge OUT STORE...\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--merge")
        return merge(argc, argv);
    if (argc < 5)
        return usage();
    const WheelParams params{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                             std::atoi(argv[4])};
    const QString refusal = faultText(wheelRefusal(params));
    if (params.numbers < 1 || !refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refusal));
        return 2;
    }
    WheelSearch search;
    bool stats = false;
    for (int i = 5; i < argc; ++i) {
        const QByteArray option = argv[i];
        if (option == "--stats") {
            stats = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        const char *value = argv[++i];
        if (option == "--seconds")
            search.seconds = std::atof(value);
        else if (option == "--steps")
            search.steps = std::atoll(value);
        else if (option == "--goal")
            search.goal = std::atoll(value);
        else if (option == "--seed")
            search.seed = std::strtoull(value, nullptr, 10);
        else if (option == "--start")
            search.start = readStore(value).best(params);
        else
            return usage();
    }

    QElapsedTimer timer;
    timer.start();
    const QVector<WheelTicket> tickets = searchWheel(params, search);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!checkWheel(params, tickets).holds) {
        std::fprintf(stderr, "the search returned a set that does not keep its promise\n");
        return 1;
    }
    const int shipped = shippedWheels().best(params).size();
    if (stats) {
        std::printf("%d\t%.2f\t%lld\t%d\n", tickets.size(), seconds,
                    static_cast<long long>(wheelLowerBound(params)), shipped);
        return 0;
    }
    WheelStore store;
    store.offer(params, tickets);
    std::fputs(store.toText().constData(), stdout);
    std::fprintf(stderr, "%d %d %d %d: %d tickets in %.2f s (bound %lld, shipped %d)\n",
                 params.numbers, params.playType, params.ifDrawn, params.hits, tickets.size(),
                 seconds, static_cast<long long>(wheelLowerBound(params)), shipped);
    return 0;
}
