/*
 * Checks the winnings, costs and row layout of multiple and banker-drag bets against brute force.
 * Each ticket is a bit mask over the bet's own numbers; a test builds the tickets with
 * bankerDragTickets, picks an outcome with drawnOf and adds up the prizes with enumeratedWinnings.
 * For single bets the sum in fen is compared twice, through near for the yuan double and exactly
 * through same for the fen amount. Enumerated bets stop at 12 numbers, since the masks to try
 * double with each further number.
 */
#include "bet.h"
#include "gamerules.h"

#include "reference.h"

#include <QtTest>

using namespace lorvik;
using reference::kPrizeFen;
using reference::Wide;

namespace
{

int bits(unsigned mask)
{
    return __builtin_popcount(mask);
}

// What the tickets win in fen when the numbers in `drawn` come up, ticket by ticket: each ticket
// is a bit mask over the bet's numbers.
Wide enumeratedWinnings(const QVector<unsigned> &tickets, int playType, unsigned drawn)
{
    Wide total = 0;
    for (unsigned ticket : tickets)
        total += kPrizeFen[playType - 1][bits(ticket & drawn)];
    return total;
}

// Every ticket of a banker-drag bet: the bankers are bits 0 .. D - 1, the drags the bits above.
QVector<unsigned> bankerDragTickets(int playType, int bankers, int drags)
{
    QVector<unsigned> tickets;
    // A multiple bet comes in with no bankers, which makes bankerBits 0. For play type 3 with 1
    // banker and 3 drags, the picks 011, 101 and 110 give the tickets 0111, 1011 and 1101. Too few
    // drags give an empty list, which the scheme test relies on.
    const unsigned bankerBits = (1u << bankers) - 1;
    for (unsigned dragPick = 0; dragPick < (1u << drags); ++dragPick)
        if (bits(dragPick) == playType - bankers)
            tickets.append(bankerBits | dragPick << bankers);
    return tickets;
}

// The drawn numbers of outcome (bankerHits, dragHits): the first bankers and the first drags.
unsigned drawnOf(int bankers, int bankerHits, int dragHits)
{
    // Only how many are drawn matters to the sum, not which, as the tickets hold every choice of
    // drags. drawnOf(2, 1, 2) is 01 | 11 << 2 = 1101.
    return ((1u << bankerHits) - 1) | ((1u << dragHits) - 1) << bankers;
}

// The statistics take the exact amount in yuan as a double.
bool near(double yuan, Wide fen)
{
    const double exact = static_cast<double>(fen) / 100;
    // Absolute up to 1 yuan and relative above it, because the spacing of doubles grows with the
    // amount.
    return qAbs(yuan - exact) <= 1e-9 * qMax(1.0, exact);
}

bool same(Fen shown, Wide fen)
{
    return static_cast<Wide>(shown) == fen;
}

}  // namespace

class TestBet : public QObject
{
    Q_OBJECT

private slots:
    void multipleBetWinsWhatItsTicketsWin();
    void bankerDragBetWinsWhatItsTicketsWin();
    void schemesAddTheirPlayTypes();
    void shapeOfTheRows_data();
    void shapeOfTheRows();
};

// Every outcome of every multiple bet over up to 12 numbers, against the tickets enumerated.
void TestBet::multipleBetWinsWhatItsTicketsWin()
{
    for (int a = 1; a <= kPlayTypes; ++a)
        for (int M = a; M <= 12; ++M) {
            const Bet bet = multipleBet(a, M);
            const QVector<unsigned> tickets = bankerDragTickets(a, 0, M);
            QCOMPARE(bet.tickets, qint64(tickets.size()));
            QCOMPARE(bet.cost(), 2 * bet.tickets);
            QCOMPARE(bet.outcomes.size(), M + 1);
            // Outcomes run from most hits to none, so h hits sit at M - h. bet.outcomes has M + 1
            // entries even where bet.rows() is smaller; winnings(M - h) is then asked past the
            // last row and must give 0.
            for (int h = M; h >= 0; --h) {
                const Wide expected = enumeratedWinnings(tickets, a, drawnOf(0, 0, h));
                QVERIFY2(near(bet.outcomes[M - h].winnings, expected),
                         qPrintable(QStringLiteral("a=%1 M=%2 h=%3").arg(a).arg(M).arg(h)));
                QVERIFY(same(bet.winnings(M - h), expected));
            }
        }
}

void TestBet::bankerDragBetWinsWhatItsTicketsWin()
{
    for (int N = 2; N <= kPlayTypes; ++N)
        for (int D = 1; D < N; ++D)
            for (int T = N - D; D + T <= 12; ++T) {
                const Bet bet = bankerDragBet(N, D, T);
                const QVector<unsigned> tickets = bankerDragTickets(N, D, T);
                QCOMPARE(bet.tickets, qint64(tickets.size()));
                QCOMPARE(bet.rows(), (D + 1) * (T + 1));
                // Banker hits are the outer order and drag hits the inner one, both falling, so
                // row equals (D - b) * (T + 1) + (T - t). With D = 1 and T = 2, one banker hit and
                // no drag hit is row 2.
                int row = 0;
                for (int b = D; b >= 0; --b)
                    for (int t = T; t >= 0; --t, ++row) {
                        const Wide expected = enumeratedWinnings(tickets, N, drawnOf(D, b, t));
                        QVERIFY2(near(bet.outcomes[row].winnings, expected),
                                 qPrintable(QStringLiteral("N=%1 D=%2 T=%3 b=%4 t=%5")
                                                .arg(N)
                                                .arg(D)
                                                .arg(T)
                                                .arg(b)
                                                .arg(t)));
                        QVERIFY(same(bet.winnings(row), expected));
                    }
            }
}

void TestBet::schemesAddTheirPlayTypes()
{
    for (int M = 2; M <= 11; ++M) {
        // A scheme keeps a bet for each play type, even one that M numbers are too few for. With M
        // = 2 the tickets are 2 + 1, so the cost is 6 yuan.
        const Scheme scheme = multipleScheme(M);
        QCOMPARE(scheme.bets.size(), kPlayTypes);
        qint64 tickets = 0;
        for (int h = M; h >= 0; --h) {
            Wide expected = 0;
            for (int p = 1; p <= kPlayTypes; ++p)
                expected += enumeratedWinnings(bankerDragTickets(p, 0, M), p, drawnOf(0, 0, h));
            QVERIFY(near(scheme.outcomes[M - h].winnings, expected));
        }
        for (int p = 1; p <= kPlayTypes; ++p)
            tickets += bankerDragTickets(p, 0, M).size();
        QCOMPARE(scheme.cost, 2 * tickets);
    }
    for (int D = 1; D <= 9; ++D)
        for (int M = D + 1; M <= 11; ++M) {
            // The first argument is bankers and drags together, unlike bankerDragBet, which takes
            // the drags alone. Only play types above D leave room for a drag, hence kPlayTypes - D
            // bets.
            const Scheme scheme = bankerDragScheme(M, D);
            QCOMPARE(scheme.bets.size(), kPlayTypes - D);
            const int T = M - D;
            int row = 0;
            for (int b = D; b >= 0; --b)
                for (int t = T; t >= 0; --t, ++row) {
                    Wide expected = 0;
                    for (int p = kPlayTypes; p > D; --p)
                        expected +=
                            enumeratedWinnings(bankerDragTickets(p, D, T), p, drawnOf(D, b, t));
                    QVERIFY(near(scheme.outcomes[row].winnings, expected));
                }
        }
}

void TestBet::shapeOfTheRows_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("covered");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("noHitReturn");
    // Play types 1 to 6 stop at the lowest hit count that can win; 7 to 10 go down to none.
    QTest::newRow("选3 over 5") << 3 << 5 << 4 << qint64(0);
    QTest::newRow("选6 over 6") << 6 << 6 << 4 << qint64(0);
    // Each of the C(8, 7) = 8 tickets wins 2 yuan when nothing hits. noHitReturn is in yuan, while
    // winnings() is in fen.
    QTest::newRow("选7 over 8") << 7 << 8 << 9 << qint64(16);
    QTest::newRow("选10 over 80") << 10 << 80 << 81 << qint64(3292984220240);
    // The rows still run from 5 hits to none although there is no ticket to win anything.
    QTest::newRow("选8 over 5 buys nothing") << 8 << 5 << 6 << qint64(0);
}

void TestBet::shapeOfTheRows()
{
    QFETCH(int, playType);
    QFETCH(int, covered);
    QFETCH(int, rows);
    QFETCH(qint64, noHitReturn);
    const Bet bet = multipleBet(playType, covered);
    QCOMPARE(bet.rows(), rows);
    QCOMPARE(bet.width, levelCount(playType));
    QCOMPARE(bet.noHitReturn(), noHitReturn);
    QVERIFY(bet.winnings(rows) == 0);  // past the last row nothing is won
}

QTEST_GUILESS_MAIN(TestBet)
#include "tst_bet.moc"
