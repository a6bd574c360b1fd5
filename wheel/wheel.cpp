/*
 * Checks whether a set of tickets keeps a promise, bounds how few tickets could keep it, and
 * stores the smallest sets known for each set of parameters. Tickets are bit masks over positions
 * in the pool, and subsets are numbered by rank so that plain arrays can be indexed by them.
 * checkWheel picks one of two methods: a bitmap when the promise asks for all the numbers drawn,
 * otherwise a search for a draw that breaks it. WheelStore::fromText passes each line through that
 * check before offering it to the store, and shippedWheels does this once for the built-in text
 * and shares the result.
 */
#include "wheel.h"

#include "gamerules.h"
#include "wheelsets.h"

#include <QFile>
#include <QMutex>

#include <algorithm>
#include <tuple>
#include <vector>

// Outside the namespace, as Qt's macro needs.
static void registerWheelData()
{
    // Registers the compiled-in resource by hand, which Qt needs when the resource sits in a
    // static library whose initializer the linker may drop. It has to run before the file is
    // opened.
    Q_INIT_RESOURCE(wheels);
}

namespace lorvik
{

uint qHash(const WheelParams &params, uint seed)
{
    // One byte for each field: 12, 5, 5, 4 packs to 0x0C050504. Fields below 256 therefore never
    // overlap.
    const uint packed = static_cast<uint>(params.numbers) << 24 |
                        static_cast<uint>(params.playType) << 16 |
                        static_cast<uint>(params.ifDrawn) << 8 | static_cast<uint>(params.hits);
    return ::qHash(packed, seed);
}

namespace
{

using namespace wheelsets;

// A ticket must lie wholly inside the pool and have exactly playType bits. An empty list passes,
// so fromText tests for that separately.
bool wellFormed(const WheelParams &params, const QVector<WheelTicket> &tickets)
{
    const quint32 pool = poolMask(params.numbers);
    return std::all_of(tickets.begin(), tickets.end(), [&](WheelTicket ticket) {
        return (ticket & ~pool) == 0 && bitCount(ticket) == params.playType;
    });
}

// m = t: every t-set of the pool must lie on a ticket; a bitmap over the t-sets' ranks.
WheelCheck checkCovering(const WheelParams &params, const QVector<WheelTicket> &tickets,
                         Progress *progress)
{
    const int t = params.hits;
    WheelCheck check;
    check.cases = binomial(params.numbers, t);
    // One bit for each t-set, rounded up to whole words: 70 cases take two words.
    std::vector<quint64> covered(size_t(check.cases + 63) / 64);
    // The rough cost of a ticket, added up so that `progress` is asked after a certain amount of
    // work rather than after each ticket.
    const qint64 perTicket = binomial(params.playType, t) * t;
    qint64 work = kWorkPerAsk;  // asks before the first ticket
    for (int i = 0; i < tickets.size(); ++i, work += perTicket) {
        if (progress && work >= kWorkPerAsk) {
            work = 0;
            // Leaves `complete` unset, which tells a cancelled check from one that found a
            // failure.
            if (progress->cancelled())
                return check;
            progress->report(check.cases * i / tickets.size(), check.cases);
        }
        forEachSubset(tickets[i], t, [&](quint32 subset) {
            const quint32 rank = rankOf(subset);
            covered[rank / 64] |= quint64(1) << (rank % 64);
        });
    }
    check.complete = true;
    for (qint64 word = 0; word < qint64(covered.size()); ++word) {
        // The last word may be only partly used: with 70 cases, word 1 starts at 64 and expects
        // just its 6 low bits. The test for 64 or more also avoids a shift by 64, which is
        // undefined.
        const qint64 first = word * 64;
        const quint64 expected =
            check.cases - first >= 64 ? ~quint64(0) : (quint64(1) << (check.cases - first)) - 1;
        if (covered[size_t(word)] != expected) {
            // The lowest clear bit is the first t-set on no ticket. Unused bits of the last word
            // are clear too, but lie above every real one, so they are never picked here.
            check.failure = unrank(first + __builtin_ctzll(~covered[size_t(word)]), t);
            return check;
        }
    }
    check.holds = true;
    return check;
}

// m > t: the promise fails exactly when some m-set contains no t-set lying on a ticket. A
// depth-first search builds such a set from its smallest position up, keeping the positions that
// could still join without completing a covered t-set.
class FailureSearch
{
public:
    FailureSearch(const WheelParams &params, const QVector<WheelTicket> &tickets,
                  Progress *progress)
        : v(params.numbers), m(params.ifDrawn), t(params.hits), progress(progress),
          poll(progress, kWorkPerAsk)
    {
        // link[T] for a (t-1)-set T: the positions that complete T to a covered t-set.
        link.assign(size_t(binomial(v, t - 1)), 0);
        // For t = 1 the only (t-1)-set is the empty one, and link[0] gathers every position that
        // is on a ticket.
        const qint64 perTicket = binomial(params.playType, t - 1) * t;
        for (WheelTicket ticket : tickets) {
            if (poll.cancelled(perTicket))
                return;
            forEachSubset(ticket, t - 1,
                          [&](quint32 subset) { link[rankOf(subset)] |= ticket & ~subset; });
        }
        // Lists for sizes 0 to t-2, with at least one. The empty set has rank 0 and stays in
        // ranks[0] throughout; the longer lists grow and shrink with the search.
        ranks.resize(size_t(std::max(t - 1, 1)));
        ranks[0].push_back(0);
    }

    WheelCheck run()
    {
        WheelCheck check;
        check.cases = binomial(v, m);
        if (poll.wasCancelled())  // while linking
            return check;
        // With t = 1 any position on a ticket already is a win, so those are removed here once;
        // extend has no blocking step for that case.
        const quint32 candidates = t == 1 ? poolMask(v) & ~link[0] : poolMask(v);
        qint64 done = 0;
        // x is the smallest position of the sets tried in this round, and rest & (rest - 1)
        // removes it, so each set is met once, in ascending order.
        for (quint32 rest = candidates; rest; rest &= rest - 1) {
            const int x = lowest(rest);
            // Too few positions are left to fill an m-set, and later rounds have fewer still.
            if (1 + bitCount(rest & (rest - 1)) < m)
                break;
            if (progress && progress->cancelled())
                return check;
            if (!extend(0, x, rest & (rest - 1)))
                return check;
            if (found) {
                check.complete = true;
                check.failure = failure;
                return check;
            }
            // The m-sets whose smallest position is x: with v = 8 and m = 5, x = 0 accounts for
            // C(7, 4) = 35 of the 56.
            done += binomial(v - 1 - x, m - 1);
            if (progress)
                progress->report(done, check.cases);
        }
        check.complete = true;
        check.holds = true;
        return check;
    }

private:
    // Adds x to a set of `size` positions; false when cancelled.
    bool extend(int size, int x, quint32 candidates)
    {
        // The work of a node: a look-up for each (t-2)-subset of the chosen set, and the ranks of
        // the subsets kept for the children.
        qint64 held = 1;
        for (const std::vector<quint32> &subsets : ranks)
            held += qint64(subsets.size());
        if (poll.cancelled(2 * held))
            return false;
        chosen |= 1u << x;
        if (size + 1 == m) {
            // m positions with no covered t-set among them are a draw that breaks the promise.
            // `found` stops the loops on the way back up.
            found = true;
            failure = chosen;
            return true;
        }
        // Only t-sets that include x can be new, so it is enough to join x to each (t-2)-subset
        // already chosen. As x is the largest position so far, the joined rank is the old rank
        // plus C(x, t-1). For t = 3, with 1 chosen and x = 4, that is 1 + C(4, 2) = 7, the rank of
        // {1, 4}. This is why positions must be added in ascending order.
        if (t >= 2) {
            quint32 blocked = 0;
            const qint64 top = binomial(x, t - 1);
            for (quint32 rank : ranks[size_t(t - 2)])
                blocked |= link[rank + quint32(top)];
            candidates &= ~blocked;
        }
        bool carryOn = true;
        // With too few candidates left no m-set can be reached, so the rank lists need not be
        // extended at all.
        if (size + 1 + bitCount(candidates) >= m) {
            std::vector<size_t> saved(ranks.size());
            for (size_t j = 0; j < ranks.size(); ++j)
                saved[j] = ranks[j].size();
            // Each j-subset with x is a (j-1)-subset without it plus x. `count` is the length
            // before this step, so subsets that already contain x are not joined to it again.
            for (int j = t - 2; j >= 1; --j) {
                const qint64 top = binomial(x, j);
                const size_t count = saved[size_t(j - 1)];
                for (size_t i = 0; i < count; ++i)
                    ranks[size_t(j)].push_back(ranks[size_t(j - 1)][i] + quint32(top));
            }
            for (quint32 rest = candidates; rest && carryOn && !found; rest &= rest - 1) {
                if (size + 2 + bitCount(rest & (rest - 1)) < m)
                    break;
                carryOn = extend(size + 1, lowest(rest), rest & (rest - 1));
            }
            // Cuts the lists back to what they were before x, so that the next sibling sees only
            // the subsets of its own set.
            for (size_t j = 0; j < ranks.size(); ++j)
                ranks[j].resize(saved[j]);
        }
        if (!found)
            chosen &= ~(1u << x);
        return carryOn;
    }

    const int v, m, t;
    Progress *const progress;
    CancelPoll poll;
    std::vector<quint32> link;
    std::vector<std::vector<quint32>> ranks;  // ranks[j]: the j-subsets of the chosen set
    quint32 chosen = 0;
    quint32 failure = 0;
    bool found = false;
};

qint64 ceilDiv(qint64 a, qint64 b)
{
    // Rounds up, for a not negative and b positive: 7 over 2 gives 4.
    return (a + b - 1) / b;
}

}  // namespace

WheelCheck checkWheel(const WheelParams &params, const QVector<WheelTicket> &tickets,
                      Progress *progress)
{
    // An empty result: neither complete nor holding, with no cases counted.
    if (wheelRefusal(params))
        return {};
    // Malformed tickets count as a finished check that does not hold, without a failing set to
    // show. Both methods below rely on masks inside the pool when they index by rank.
    if (!wellFormed(params, tickets)) {
        WheelCheck check;
        check.complete = true;
        check.cases = binomial(params.numbers, params.ifDrawn);
        return check;
    }
    if (params.ifDrawn == params.hits)
        return checkCovering(params, tickets, progress);
    return FailureSearch(params, tickets, progress).run();
}

qint64 wheelLowerBound(const WheelParams &params)
{
    if (wheelRefusal(params))
        return 1;
    const int v = params.numbers, p = params.playType, m = params.ifDrawn, t = params.hits;
    if (m == t) {
        // Schönheim: L(v, p, t) >= ceil(v/p * L(v-1, p-1, t-1)), with L(., ., 0) = 1.
        qint64 bound = 1;
        // Works from the innermost term outwards. For v = 10, p = 5, t = 3: ceil(8 / 3) = 3, then
        // ceil(9 * 3 / 4) = 7, then ceil(10 * 7 / 5) = 14.
        for (int i = t - 1; i >= 0; --i)
            bound = ceilDiv((v - i) * bound, p - i);
        return bound;
    }
    // Counting: a ticket meets at least t of only so many m-sets, and every m-set must be met so.
    qint64 met = 0;
    // For v = 8, p = 5, m = 5, t = 4, one ticket meets C(5,4) * C(3,1) + C(5,5) = 16 of the 56
    // m-sets, so at least 4 tickets are needed; the union bound gives only 2.
    for (int i = t; i <= std::min(p, m); ++i)
        met += binomial(p, i) * binomial(v - p, m - i);
    const qint64 counting = ceilDiv(binomial(v, m), met);
    // Union: were fewer than v - m + t numbers on tickets, m - t + 1 numbers off every ticket
    // with t - 1 on them would be drawn without a win.
    const qint64 spread = ceilDiv(v - m + t, p);
    return std::max({qint64(1), counting, spread});
}

// Reads one set a line, as toText writes it: "8 5 5 4: 1f" is a pool of 8, tickets of 5, and one
// ticket on positions 0 to 4. Text after '#' is dropped. A bad line is noted in `problems`, if
// given, and skipped; the others still count.
WheelStore WheelStore::fromText(const QByteArray &text, QStringList *problems, Progress *progress)
{
    WheelStore store;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        const int comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const auto problem = [&](const QString &why) {
            if (problems)
                problems->append(QStringLiteral("line %1: %2").arg(n + 1).arg(why));
        };
        const int colon = line.indexOf(':');
        const QList<QByteArray> head = line.left(colon).simplified().split(' ');
        if (colon < 0 || head.size() != 4) {
            problem(QStringLiteral("expected \"v p m t:\" and tickets"));
            continue;
        }
        int values[4];
        bool numbers = true;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            values[i] = head[i].toInt(&ok);
            numbers = numbers && ok;
        }
        const WheelParams params{values[0], values[1], values[2], values[3]};
        // Refused before any check: a check of parameters no slip can ask for may take minutes.
        if (!numbers || values[0] < 1 || params.playType < 1 || params.playType > kPlayTypes ||
            wheelRefusal(params)) {
            problem(QStringLiteral("parameters that cannot be built"));
            continue;
        }
        QVector<WheelTicket> tickets;
        bool hex = true;
        const QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
        for (const QByteArray &word : words) {
            if (!word.isEmpty())
                tickets.append(word.toUInt(&hex, 16));
            // Stops at the first bad word or once past the limit, so an overlong line is not read
            // to its end.
            if (!hex || tickets.size() > kMostKeptTickets)
                break;
        }
        if (!hex) {
            problem(QStringLiteral("a ticket that is not a hexadecimal mask"));
            continue;
        }
        if (tickets.size() > kMostKeptTickets) {
            problem(QStringLiteral("more than %1 tickets").arg(kMostKeptTickets));
            continue;
        }
        if (tickets.isEmpty() || !wellFormed(params, tickets)) {
            problem(QStringLiteral("tickets that are not %1 of the %2 numbers")
                        .arg(params.playType)
                        .arg(params.numbers));
            continue;
        }
        const WheelCheck check = checkWheel(params, tickets, progress);
        // Asked before `holds` is read, because a cancelled check does not hold either and would
        // be noted as a broken promise. The sets accepted so far are still returned.
        if (progress && progress->cancelled())
            break;
        if (!check.holds) {
            problem(QStringLiteral("a set that does not keep its promise"));
            continue;
        }
        store.offer(params, tickets);
    }
    return store;
}

QVector<WheelParams> WheelStore::parameters() const
{
    QVector<WheelParams> keys = sets.keys().toVector();
    // Sorted by all four fields, so toText gives the same text for the same store whatever order
    // the keys come in.
    std::sort(keys.begin(), keys.end(), [](const WheelParams &a, const WheelParams &b) {
        return std::make_tuple(a.numbers, a.playType, a.ifDrawn, a.hits) <
               std::make_tuple(b.numbers, b.playType, b.ifDrawn, b.hits);
    });
    return keys;
}

QByteArray WheelStore::toText() const
{
    QByteArray text;
    const QVector<WheelParams> keys = parameters();
    for (const WheelParams &params : keys) {
        text += QByteArray::number(params.numbers) + ' ' + QByteArray::number(params.playType) +
                ' ' + QByteArray::number(params.ifDrawn) + ' ' + QByteArray::number(params.hits) +
                ':';
        for (WheelTicket ticket : sets[params])
            text += ' ' + QByteArray::number(ticket, 16);
        text += '\n';
    }
    return text;
}

QVector<WheelTicket> WheelStore::best(const WheelParams &params) const
{
    // An empty list when nothing is stored for these parameters.
    return sets.value(params);
}

// Keeps the smaller set; on a tie the stored one stays, and the result says whether anything
// changed. The promise is not checked here, so callers must have done that, as fromText does.
bool WheelStore::offer(const WheelParams &params, const QVector<WheelTicket> &tickets)
{
    if (tickets.isEmpty())
        return false;
    const auto stored = sets.constFind(params);
    if (stored != sets.constEnd() && stored->size() <= tickets.size())
        return false;
    QVector<WheelTicket> sorted = tickets;
    std::sort(sorted.begin(), sorted.end());
    sets.insert(params, sorted);
    return true;
}

WheelStore shippedWheels(QStringList *problems)
{
    // Read and checked once; later calls share the store.
    static QMutex mutex;
    static bool loaded = false;
    static WheelStore store;
    static QStringList found;
    // Held through loading and the copy returned at the end, so a second caller waits instead of
    // loading again or reading a half-filled store.
    QMutexLocker lock(&mutex);
    if (!loaded) {
        registerWheelData();
        QFile file(QStringLiteral(":/wheel/wheels.txt"));
        if (file.open(QIODevice::ReadOnly))
            store = WheelStore::fromText(file.readAll(), &found);
        else
            found.append(QStringLiteral("no shipped wheels.txt"));
        for (const QString &problem : qAsConst(found))
            qWarning("wheels.txt %s", qPrintable(problem));
        // Set even when the file could not be opened, so the attempt is not repeated and warnings
        // appear once; `found` still reaches every caller that asks.
        loaded = true;
    }
    if (problems)
        *problems = found;
    return store;
}

}  // namespace lorvik
