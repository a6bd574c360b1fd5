/*
 * Tests the checker, the lower bound, the search and the store for wheels: ticket sets promising
 * that whenever m numbers of a pool of v are drawn, some ticket of p numbers has at least t of
 * them. Tickets and draws are bit masks, so hits are the bit count of an AND. Small pools are
 * judged by an independent brute force, which also vouches for the checker; larger pools then rely
 * on the checker. Progress subclasses cancel runs after a number of reports or steps, and
 * data-driven tests share helpers for the v, p, m and t columns.
 */
#include "wheel.h"

#include "reference.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace lorvik;

namespace
{

int bits(quint32 mask)
{
    return __builtin_popcount(mask);
}

// The promise by brute force: every m-set of the pool against every ticket. Returns the first
// m-set that no ticket meets in t numbers, or 0 when there is none.
quint32 bruteFailure(const WheelParams &params, const QVector<WheelTicket> &tickets)
{
    for (quint32 set = 0; set < (1u << params.numbers); ++set) {
        if (bits(set) != params.ifDrawn)
            continue;
        const bool met = std::any_of(tickets.begin(), tickets.end(), [&](WheelTicket ticket) {
            return bits(set & ticket) >= params.hits;
        });
        if (!met)
            return set;
    }
    return 0;
}

bool bruteHolds(const WheelParams &params, const QVector<WheelTicket> &tickets)
{
    return bruteFailure(params, tickets) == 0;
}

// A real counterexample: m numbers of the pool of which no ticket has t.
bool isCounterexample(const WheelParams &params, const QVector<WheelTicket> &tickets, quint32 set)
{
    if (bits(set) != params.ifDrawn || set >> params.numbers)
        return false;
    return std::none_of(tickets.begin(), tickets.end(),
                        [&](WheelTicket ticket) { return bits(set & ticket) >= params.hits; });
}

// The seed fixes the sequence, so a failing case can be repeated. The same ticket may come up
// twice, and a count of zero or less gives an empty set.
QVector<WheelTicket> randomTickets(const WheelParams &params, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<WheelTicket> tickets;
    while (tickets.size() < count) {
        WheelTicket ticket = 0;
        // Drawing a number already on the ticket leaves the mask unchanged, so the loop runs until
        // enough distinct bits are set. It would never end if playType exceeded the pool size.
        while (bits(ticket) < params.playType)
            ticket |= 1u << random.bounded(params.numbers);
        tickets.append(ticket);
    }
    return tickets;
}

// The seven lines of the Fano plane: C(7, 3, 2) = 7.
const QVector<WheelTicket> kFano = {0x0b, 0x16, 0x2c, 0x58, 0x31, 0x62, 0x45};

// Counts down one per report and asks for cancellation at zero. CancelAfter(0) is therefore
// cancelled before the first report, while CancelAfter(3) lets three through.
class CancelAfter : public Progress
{
public:
    explicit CancelAfter(int reports) : left(reports) {}
    void report(qint64 done, qint64 total) override
    {
        // A failing QVERIFY marks the test as failed but returns from report() alone, so the code
        // being run carries on, with this report not counted.
        QVERIFY(done >= 0 && done <= total);
        --left;
        ++reports;
    }
    bool cancelled() const override { return left <= 0; }
    int reports = 0;

private:
    int left;
};

// Cancels once the steps reported reach the limit, and keeps the most reported.
class StepLimit : public Progress
{
public:
    explicit StepLimit(qint64 limit) : limit(limit) {}
    void report(qint64 done, qint64) override { most = qMax(most, done); }
    bool cancelled() const override { return most >= limit; }
    qint64 most = 0;

private:
    const qint64 limit;
};

// Gives the store's own text for one set, so tests can damage a well-formed line without spelling
// out the format.
QString textOf(const WheelParams &params, const QVector<WheelTicket> &tickets)
{
    WheelStore store;
    store.offer(params, tickets);
    return QString::fromLatin1(store.toText());
}

// The columns v, p, m and t of a table of parameters, and the row's parameters.
void addParamColumns()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("t");
}

// QFETCH looks columns up by name in the current data row, so this works only while a test whose
// _data function called addParamColumns() is running.
WheelParams fetchedParams()
{
    QFETCH(int, v);
    QFETCH(int, p);
    QFETCH(int, m);
    QFETCH(int, t);
    return {v, p, m, t};
}

}  // namespace

// QtTest runs the private slots as tests. A slot with the suffix _data is not a test itself: it
// fills the table for the slot of the same name, which then runs once per row.
class TestWheel : public QObject
{
    Q_OBJECT

private slots:
    void checkerAgreesWithBruteForce_data();
    void checkerAgreesWithBruteForce();
    void malformedTicketsBreakThePromise();
    void cancelledCheckIsIncomplete();
    void lowerBounds_data();
    void lowerBounds();
    void searchKeepsThePromise_data();
    void searchKeepsThePromise();
    void searchFindsTheFanoPlane();
    void searchIsReproducible();
    void searchImprovesOnTheStart();
    void cancelledSearchKeepsThePromise();
    void searchStopsAtTheGoal();
    void searchStopsAtTheLowerBound_data();
    void searchStopsAtTheLowerBound();
    void storeRoundTrips();
    void storeRejectsBadLines_data();
    void storeRejectsBadLines();
    void shippedSetsKeepTheirPromise();
};

// Sets found by the search (each ticket needed), each with one ticket left out, and random sets
// near the same size, against brute force; every failure shown must be a real one.
void TestWheel::checkerAgreesWithBruteForce_data()
{
    addParamColumns();
    QTest::newRow("C(7,3,2)") << 7 << 3 << 2 << 2;
    QTest::newRow("C(9,4,3)") << 9 << 4 << 3 << 3;
    QTest::newRow("C(10,5,4)") << 10 << 5 << 4 << 4;
    QTest::newRow("C(8,3,1)") << 8 << 3 << 1 << 1;
    QTest::newRow("L(8,3,4,1)") << 8 << 3 << 4 << 1;
    QTest::newRow("L(9,3,4,2)") << 9 << 3 << 4 << 2;
    QTest::newRow("L(10,5,4,3)") << 10 << 5 << 4 << 3;
    QTest::newRow("L(12,5,6,4)") << 12 << 5 << 6 << 4;
    QTest::newRow("L(12,6,8,5)") << 12 << 6 << 8 << 5;
    QTest::newRow("L(14,4,9,3)") << 14 << 4 << 9 << 3;
}

void TestWheel::checkerAgreesWithBruteForce()
{
    const WheelParams params = fetchedParams();
    const auto [v, p, m, t] = params;
    WheelSearch search;
    search.steps = 1000;
    const QVector<WheelTicket> found = searchWheel(params, search);
    QVERIFY(bruteHolds(params, found));

    // The set found, then one copy per ticket with that ticket left out, then ten random sets. The
    // random sizes differ from the found size by -1, 0, 1, 2 and -2, twice over, to land near the
    // border between holding and failing.
    QVector<QVector<WheelTicket>> sets{found};
    for (int i = 0; i < found.size(); ++i) {
        QVector<WheelTicket> fewer = found;
        fewer.remove(i);
        sets.append(fewer);
    }
    for (quint32 seed = 1; seed <= 10; ++seed)
        sets.append(randomTickets(params, found.size() + int(seed % 5) - 2, seed));
    int failing = 0;
    for (const QVector<WheelTicket> &tickets : qAsConst(sets)) {
        const WheelCheck check = checkWheel(params, tickets);
        QVERIFY(check.complete);
        // The case count must be C(v, m) for failing sets too, for example C(7, 2) = 21, so
        // finding a failure may not shorten it.
        QCOMPARE(check.cases, qint64(reference::pascal(v, m)));
        QCOMPARE(check.holds, bruteHolds(params, tickets));
        if (!check.holds) {
            QVERIFY2(isCounterexample(params, tickets, check.failure),
                     qPrintable(QString::number(check.failure, 16)));
            ++failing;
        }
    }
    // Leaving out any ticket of the search's set breaks it.
    QVERIFY(failing >= found.size());
}

void TestWheel::malformedTicketsBreakThePromise()
{
    const WheelParams fano{7, 3, 2, 2};
    QVERIFY(checkWheel(fano, kFano).holds);
    // Since kFano holds alone, only the added ticket can break the promise: 0x03 has two numbers,
    // 0x0f has four, and 0x83 has three but one is bit 7, while a pool of 7 uses bits 0 to 6.
    for (WheelTicket bad : {WheelTicket(0x03), WheelTicket(0x0f), WheelTicket(0x83)}) {
        const WheelCheck check = checkWheel(fano, kFano + QVector<WheelTicket>{bad});
        QVERIFY(!check.holds);
        QVERIFY(check.complete);
    }
    QVERIFY(!checkWheel(fano, {}).holds);
    QVERIFY(isCounterexample(fano, {}, checkWheel(fano, {}).failure));
    // Four hits are impossible with tickets of three numbers and two drawn.
    QVERIFY(!checkWheel({7, 3, 2, 4}, kFano).holds);
}

void TestWheel::cancelledCheckIsIncomplete()
{
    // kFano keeps both promises, as any four numbers contain a pair, so a result of not holding
    // comes from the cancellation. The two cases cover m = t and m > t.
    for (const WheelParams &params : {WheelParams{7, 3, 2, 2}, WheelParams{7, 3, 4, 2}}) {
        CancelAfter progress(0);
        const WheelCheck check = checkWheel(params, kFano, &progress);
        QVERIFY(!check.complete);
        QVERIFY(!check.holds);
    }
}

// Worked by hand: Schönheim ceil(v/p ceil((v-1)/(p-1) ...)) for coverings; for lotto designs the
// larger of ceil(C(v,m) / sum_{i>=t} C(p,i) C(v-p,m-i)) and ceil((v-m+t)/p).
void TestWheel::lowerBounds_data()
{
    addParamColumns();
    // Rows are filled in column order, so the bound comes last. QtTest checks the type of each
    // value against its column, hence the qint64(...) around plain numbers.
    QTest::addColumn<qint64>("bound");
    // ceil(7/3 * ceil(6/2)) = 7
    QTest::newRow("C(7,3,2)") << 7 << 3 << 2 << 2 << qint64(7);
    // ceil(10/3) = 4
    QTest::newRow("C(10,3,1)") << 10 << 3 << 1 << 1 << qint64(4);
    // ceil(12/6 * ceil(11/5 * ceil(10/4))) = ceil(2 * ceil(6.6)) = 14
    QTest::newRow("C(12,6,3)") << 12 << 6 << 3 << 3 << qint64(14);
    // ceil(14/5 * ceil(13/4 * ceil(12/3))) = ceil(2.8 * 13) = 37
    QTest::newRow("C(14,5,3)") << 14 << 5 << 3 << 3 << qint64(37);
    // 7/2 -> 4, 8/3 * 4 -> 11, 9/4 * 11 -> 25, 10/5 * 25 = 50
    QTest::newRow("C(10,5,4)") << 10 << 5 << 4 << 4 << qint64(50);
    // C(6,6,6): the one ticket
    QTest::newRow("C(6,6,6)") << 6 << 6 << 6 << 6 << qint64(1);
    // 210 / (C(5,3) C(5,1) + C(5,4)) = 210 / 55 -> 4; union ceil(9/5) = 2
    QTest::newRow("L(10,5,4,3)") << 10 << 5 << 4 << 3 << qint64(4);
    // counting 210 / (210 - 35) -> 2; union ceil(7/3) = 3
    QTest::newRow("L(10,3,4,1)") << 10 << 3 << 4 << 1 << qint64(3);
    // counting 1 (one ticket of 6 meets every 6-set of 8 in 4); union ceil(5/6) = 1
    QTest::newRow("L(8,6,6,3)") << 8 << 6 << 6 << 3 << qint64(1);
}

void TestWheel::lowerBounds()
{
    const WheelParams params = fetchedParams();
    QFETCH(qint64, bound);
    QCOMPARE(wheelLowerBound(params), bound);
}

// Constructions (t = 1, t = p, p = v, one ticket, groups), the local search and lotto designs;
// brute force where the pool is small enough, else the checker.
void TestWheel::searchKeepsThePromise_data()
{
    addParamColumns();
    QTest::newRow("C(11,3,1)") << 11 << 3 << 1 << 1;
    // With five drawn of eleven, at most four can miss the tickets if these cover seven numbers,
    // so three tickets of three are enough.
    QTest::newRow("L(11,3,5,1)") << 11 << 3 << 5 << 1;
    // With t = p a ticket must equal the drawn set, so all C(8, 4) = 70 tickets are needed.
    QTest::newRow("C(8,4,4)") << 8 << 4 << 4 << 4;
    QTest::newRow("C(6,6,2)") << 6 << 6 << 2 << 2;
    // One ticket leaves out two numbers of the pool, so at least 6 - 2 = 4 of any six drawn are on
    // it.
    QTest::newRow("L(9,7,6,4)") << 9 << 7 << 6 << 4;
    QTest::newRow("C(12,6,3)") << 12 << 6 << 3 << 3;
    QTest::newRow("C(14,5,3)") << 14 << 5 << 3 << 3;
    QTest::newRow("C(16,6,4)") << 16 << 6 << 4 << 4;
    QTest::newRow("C(24,8,4)") << 24 << 8 << 4 << 4;
    QTest::newRow("L(14,5,4,3)") << 14 << 5 << 4 << 3;
    QTest::newRow("L(13,7,6,5)") << 13 << 7 << 6 << 5;
    // Three disjoint tickets suffice: without a hit of three, a draw can take at most two numbers
    // from each and the two left over, which makes 8, fewer than the 10 drawn.
    QTest::newRow("L(14,4,10,3)") << 14 << 4 << 10 << 3;
    QTest::newRow("L(13,5,6,4)") << 13 << 5 << 6 << 4;
    QTest::newRow("L(20,6,5,4)") << 20 << 6 << 5 << 4;
    QTest::newRow("C(20,10,5)") << 20 << 10 << 5 << 5;
    QTest::newRow("L(24,10,12,5)") << 24 << 10 << 12 << 5;
    // Two disjoint tickets suffice: at most 3 + 3 numbers from them and the 8 left over can be
    // drawn without four hits, 14 against the 15 drawn.
    QTest::newRow("L(24,8,15,4)") << 24 << 8 << 15 << 4;
}

void TestWheel::searchKeepsThePromise()
{
    const WheelParams params = fetchedParams();
    const auto [v, p, m, t] = params;
    WheelSearch search;
    search.steps = 2000;
    const QVector<WheelTicket> tickets = searchWheel(params, search);
    QVERIFY(!tickets.isEmpty());
    for (WheelTicket ticket : tickets) {
        QCOMPARE(bits(ticket), p);
        QCOMPARE(ticket >> v, 0u);
    }
    QVERIFY(tickets.size() >= wheelLowerBound(params));
    // Up to 14 numbers brute force walks at most 16384 masks; at 24 it would be over 16 million,
    // each against the tickets.
    if (v <= 14)
        QVERIFY(bruteHolds(params, tickets));
    else
        QVERIFY(checkWheel(params, tickets).holds);
}

void TestWheel::searchFindsTheFanoPlane()
{
    WheelSearch search;
    search.steps = 20000;
    search.seed = 7;
    const QVector<WheelTicket> tickets = searchWheel({7, 3, 2, 2}, search);
    QCOMPARE(tickets.size(), 7);
    QVERIFY(bruteHolds({7, 3, 2, 2}, tickets));
}

void TestWheel::searchIsReproducible()
{
    // The budget is given in steps, because a time limit could end two equal runs at different
    // points. Both runs share one WheelSearch, and the comparison includes ticket order.
    for (const WheelParams &params : {WheelParams{13, 5, 3, 3}, WheelParams{12, 6, 5, 4}}) {
        WheelSearch search;
        search.steps = 5000;
        search.seed = 42;
        const QVector<WheelTicket> first = searchWheel(params, search);
        QCOMPARE(searchWheel(params, search), first);
    }
}

void TestWheel::searchImprovesOnTheStart()
{
    const WheelParams params{12, 6, 3, 3};
    WheelSearch longer;
    longer.steps = 40000;
    const QVector<WheelTicket> good = searchWheel(params, longer);

    WheelSearch brief;
    brief.steps = 1;
    brief.seed = 2;
    // The size reached in one step without a start, used below as the mark for telling whether a
    // start was used.
    const int alone = searchWheel(params, brief).size();
    QVERIFY(good.size() < alone);
    brief.start = good;
    const QVector<WheelTicket> improved = searchWheel(params, brief);
    QVERIFY(improved.size() <= good.size());
    QVERIFY(bruteHolds(params, improved));

    // A start that breaks the promise is not taken.
    brief.start = good.mid(1);
    // The start now lacks its first ticket, which breaks it as long as the search leaves no spare
    // tickets. Ending at the same size as the run without a start shows it was ignored.
    const QVector<WheelTicket> ignored = searchWheel(params, brief);
    QCOMPARE(ignored.size(), alone);
    QVERIFY(bruteHolds(params, ignored));
}

void TestWheel::cancelledSearchKeepsThePromise()
{
    const WheelParams params{14, 5, 3, 3};
    for (int reports : {0, 3}) {
        CancelAfter progress(reports);
        WheelSearch search;
        // The long time budget means a search that disregarded cancellation would show up as a
        // very slow test. Even when cancelled before its first report, it must return a complete
        // set.
        search.seconds = 600;
        const QVector<WheelTicket> tickets = searchWheel(params, search, &progress);
        QVERIFY(bruteHolds(params, tickets));
        QVERIFY(progress.reports >= reports);
    }
}

void TestWheel::searchStopsAtTheGoal()
{
    const WheelParams params{13, 6, 3, 3};
    WheelSearch search;
    search.steps = 1;
    const int alone = searchWheel(params, search).size();
    // The goal is two tickets below what one step reaches, so the test relies on steps = 0 not
    // ending the search at once. The seconds are the fallback if the goal is never met.
    search.steps = 0;
    search.seconds = 600;
    search.goal = alone - 2;
    const QVector<WheelTicket> tickets = searchWheel(params, search);
    QVERIFY(tickets.size() <= search.goal);
    QVERIFY(bruteHolds(params, tickets));
}

// Designs that meet the lower bound: the Fano plane, the Steiner systems S(2, 3, 9) and
// S(3, 4, 8). Once the search holds one it stops, far within a budget of a billion steps.
void TestWheel::searchStopsAtTheLowerBound_data()
{
    addParamColumns();
    QTest::newRow("C(7,3,2)") << 7 << 3 << 2 << 2;
    // The bound is ceil(9/3 * ceil(8/2)) = 12.
    QTest::newRow("C(9,3,2)") << 9 << 3 << 2 << 2;
    // The bound is ceil(8/4 * ceil(7/3 * ceil(6/2))) = 2 * 7 = 14.
    QTest::newRow("C(8,4,3)") << 8 << 4 << 3 << 3;
}

void TestWheel::searchStopsAtTheLowerBound()
{
    const WheelParams params = fetchedParams();
    WheelSearch search;
    search.steps = 1000000000;
    search.seed = 7;
    StepLimit progress(2000000);
    const QVector<WheelTicket> tickets = searchWheel(params, search, &progress);
    QCOMPARE(tickets.size(), wheelLowerBound(params));
    QVERIFY(bruteHolds(params, tickets));
    // Reaching 2000000 would have made StepLimit cancel, so staying below it shows that the search
    // ended by itself.
    QVERIFY2(progress.most < 2000000, qPrintable(QString::number(progress.most)));
}

void TestWheel::storeRoundTrips()
{
    WheelStore store;
    const WheelParams fano{7, 3, 2, 2}, lotto{10, 5, 4, 3};
    // Eight tickets, one of them a repeat, are taken while nothing is stored; seven replace them;
    // eight are then refused, as a set must be smaller than the one kept.
    QVERIFY(store.offer(fano, kFano + kFano.mid(0, 1)));
    QVERIFY(store.offer(fano, kFano));
    QVERIFY(!store.offer(fano, kFano + kFano.mid(0, 1)));
    WheelSearch search;
    search.steps = 1000;
    QVERIFY(store.offer(lotto, searchWheel(lotto, search)));

    QStringList problems;
    const WheelStore again = WheelStore::fromText("# comment\n\n" + store.toText(), &problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QCOMPARE(again.size(), 2);
    QCOMPARE(again.parameters(), (QVector<WheelParams>{fano, lotto}));
    for (const WheelParams &params : {fano, lotto})
        QCOMPARE(again.best(params), store.best(params));
    QCOMPARE(again.toText(), store.toText());
    // kFano would keep this promise too, since three numbers contain a pair, but the store answers
    // only for the parameters under which a set was offered.
    QVERIFY(again.best({7, 3, 3, 2}).isEmpty());
}

void TestWheel::storeRejectsBadLines_data()
{
    QTest::addColumn<QString>("line");
    const WheelParams fano{7, 3, 2, 2};
    // trimmed() drops the line end, as the test adds its own. Each row edits a QString copy
    // because replace() changes the string in place.
    const QString good = textOf(fano, kFano).trimmed();
    // The ticket b, bits 0, 1 and 3, becomes f with four numbers. If the pattern did not match,
    // the line would stay valid and the test would fail for want of a problem.
    QTest::newRow("ticket size") << QString(good).replace(" b ", " f ");
    QTest::newRow("outside the pool") << QString(good).replace(" b ", " 83 ");
    // This row counts on offer() storing a set that breaks its promise, so that reading the text
    // is what refuses it.
    QTest::newRow("failing set") << textOf(fano, kFano.mid(1)).trimmed();
    QTest::newRow("bad hex") << QString(good).replace(" b ", " 0xq ");
    QTest::newRow("no tickets") << QStringLiteral("7 3 2 2:");
    QTest::newRow("three parameters") << QString(good).replace("7 3 2 2:", "7 3 2:");
    // Three hits cannot be had from two drawn numbers.
    QTest::newRow("refused parameters") << QString(good).replace("7 3 2 2:", "7 3 2 3:");
    // One ticket of all 24 numbers keeps this promise, but no slip plays 24 numbers a ticket.
    QTest::newRow("play type 24") << QStringLiteral("24 24 12 12: ffffff");
    // Repeating kFano keeps each ticket well formed and the promise intact, which leaves the
    // number of tickets as the reason to refuse the line.
    QVector<WheelTicket> many;
    while (many.size() <= kMostKeptTickets)
        many += kFano;
    QTest::newRow("too many tickets") << textOf(fano, many).trimmed();
}

void TestWheel::storeRejectsBadLines()
{
    QFETCH(QString, line);
    // Two halves of ten numbers: of six drawn, one half has three.
    const QByteArray kept = textOf({10, 5, 6, 3}, {0x1f, 0x3e0}).toLatin1();
    QStringList problems;
    const QByteArray text = "# a store\n" + line.toLatin1() + "\n" + kept;
    const WheelStore store = WheelStore::fromText(text, &problems);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().startsWith("line 2:"), qPrintable(problems.first()));
    QVERIFY(store.best({7, 3, 2, 2}).isEmpty());
    QCOMPARE(store.size(), 1);
}

void TestWheel::shippedSetsKeepTheirPromise()
{
    QStringList problems;
    const WheelStore store = shippedWheels(&problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // An empty store would pass the loop below without checking anything.
    QVERIFY(store.size() > 0);
    const QVector<WheelParams> parameters = store.parameters();
    for (const WheelParams &params : parameters) {
        const QVector<WheelTicket> tickets = store.best(params);
        for (WheelTicket ticket : tickets)
            QCOMPARE(bits(ticket), params.playType);
        QVERIFY(checkWheel(params, tickets).holds);
        QVERIFY(tickets.size() >= wheelLowerBound(params));
    }
}

// The tests need no GUI, so this main creates a QCoreApplication. The .moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWheel)
#include "tst_wheel.moc"
