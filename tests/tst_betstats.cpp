/*
 * Checks the probability side of bets: counts of draws, chances of outcomes, return rates and the
 * summary figures. Chances must add up to one over the outcomes of a bet or scheme, and a bet's
 * return rate must equal that of a single ticket, which referenceReturnRate works out from the
 * ticket's point of view instead of the bet's. Data slots spread the return rate tests from one
 * ticket up to all 80 numbers.
 */
#include "bet.h"
#include "betstats.h"
#include "gamerules.h"

#include <QtTest>

#include <cmath>

using namespace lorvik;

namespace
{

double totalChance(const QVector<Outcome> &outcomes)
{
    double sum = 0;
    for (const Outcome &outcome : outcomes)
        sum += outcome.chance;
    return sum;
}

// One ticket's expected prize over its 2 yuan, seen from the ticket: h of its p numbers are among
// the 20 drawn with chance C(20, h) C(60, p - h) / C(80, p).
double referenceReturnRate(int p)
{
    // For p = 1 only h = 1 pays: 4.6 x 20 x 1 / 80 = 1.15 yuan expected, and half of that is the
    // rate 0.575.
    double expected = 0;
    for (int h = 0; h <= p; ++h)
        expected += prizeTable[p - 1][h] * static_cast<double>(combination(20, h)) *
                    static_cast<double>(combination(60, p - h)) /
                    static_cast<double>(combination(80, p));
    return expected / 2;
}

}  // namespace

class TestBetStats : public QObject
{
    Q_OBJECT

private slots:
    void chancesOfAllOutcomesAddUpToOne();
    void impossibleOutcomesHaveNoDraws_data();
    void impossibleOutcomesHaveNoDraws();
    void exactValues();
    void multipleBetReturnsLikeOneTicket_data();
    void multipleBetReturnsLikeOneTicket();
    void bankerDragBetReturnsLikeOneTicket_data();
    void bankerDragBetReturnsLikeOneTicket();
    void summaryCountsWinningAndBreakEvenOutcomes();
};

void TestBetStats::chancesOfAllOutcomesAddUpToOne()
{
    for (int M = 1; M <= 80; ++M) {
        double sum = 0;
        // Past 20 covered numbers some of these hit counts cannot happen, and past 60 neither can
        // few or no hits. They must count as 0 draws for the sum to stay at one.
        for (int h = 0; h <= M; ++h)
            sum += chanceOfDraws(drawsWithHits(M, h));
        QVERIFY2(qAbs(sum - 1) < 1e-12, qPrintable(QStringLiteral("covered %1").arg(M)));
        QVERIFY(qAbs(totalChance(multipleScheme(M).outcomes) - 1) < 1e-12);
    }
    // D = 0 is included, so the banker-drag count is also tried with nothing but drags.
    for (int D = 0; D <= 9; ++D)
        for (int T = 1; D + T <= 80; ++T) {
            double sum = 0;
            for (int b = 0; b <= D; ++b)
                for (int t = 0; t <= T; ++t)
                    sum += chanceOfDraws(drawsWithBankerDragHits(D, T, b, t));
            QVERIFY2(qAbs(sum - 1) < 1e-12, qPrintable(QStringLiteral("D=%1 T=%2").arg(D).arg(T)));
        }
    QVERIFY(qAbs(totalChance(bankerDragScheme(80, 1).outcomes) - 1) < 1e-12);
    QVERIFY(qAbs(totalChance(bankerDragBet(10, 1, 79).outcomes) - 1) < 1e-12);
}

void TestBetStats::impossibleOutcomesHaveNoDraws_data()
{
    QTest::addColumn<int>("bankers");
    QTest::addColumn<int>("drags");
    QTest::addColumn<int>("bankerHits");
    QTest::addColumn<int>("dragHits");
    // A draw takes 20 numbers and leaves 60, and each row is one step past one of these limits. In
    // the last, 73 numbers less 12 hits would leave 61 undrawn.
    QTest::newRow("21 of 21 covered drawn") << 0 << 21 << 0 << 21;
    QTest::newRow("61 covered numbers undrawn") << 0 << 61 << 0 << 0;
    QTest::newRow("21 banker and drag hits") << 2 << 40 << 2 << 19;
    QTest::newRow("61 bankers and drags undrawn") << 3 << 70 << 1 << 11;
}

void TestBetStats::impossibleOutcomesHaveNoDraws()
{
    QFETCH(int, bankers);
    QFETCH(int, drags);
    QFETCH(int, bankerHits);
    QFETCH(int, dragHits);
    QCOMPARE(drawsWithBankerDragHits(bankers, drags, bankerHits, dragHits), qint64(0));
}

void TestBetStats::exactValues()
{
    // About 3.5e18, which still fits below the signed 64-bit limit of about 9.2e18. This is the
    // divisor behind the chance of a draw.
    QCOMPARE(combination(kNumbers, kDrawn), qint64(3535316142212174320));
    QVERIFY(qAbs(ticketReturnRate(1) - 0.575) < 1e-12);  // 0.25 x 4.6 / 2
    for (int p = 1; p <= kPlayTypes; ++p)
        QVERIFY(qAbs(ticketReturnRate(p) - referenceReturnRate(p)) < 1e-12);
    const double allTen = chanceOfDraws(drawsWithHits(10, 10));
    QVERIFY(qAbs(1 / allTen - 8911711.18) < 0.005);
    // Compared in integers, so no tolerance is needed. Four times the draws holding one given
    // number is again C(80, 20), as 20 of 80 is a quarter.
    QCOMPARE(drawsWithHits(1, 1) * 4, combination(kNumbers, kDrawn));  // one in four
}

void TestBetStats::multipleBetReturnsLikeOneTicket_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("covered");
    // covered = p is a single ticket and 80 is the whole field. The condition drops just 1 over 1,
    // which the summary test takes up.
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int covered : {p, p + 1, 12, 25, 80})
            if (covered >= qMax(p, 2))
                QTest::addRow("%d over %d", p, covered) << p << covered;
}

// Every ticket of a bet has the same expected prize, so the bet's return rate is one ticket's.
void TestBetStats::multipleBetReturnsLikeOneTicket()
{
    QFETCH(int, playType);
    QFETCH(int, covered);
    // The cost is worked out here and passed in, so the rate does not lean on the bet's own ticket
    // count.
    const qint64 cost = 2 * combination(covered, playType);
    const BetSummary summary = summarize(multipleBet(playType, covered).outcomes, cost);
    QVERIFY2(qAbs(summary.returnRate - referenceReturnRate(playType)) < 1e-9,
             qPrintable(QString::number(summary.returnRate, 'g', 15)));
}

void TestBetStats::bankerDragBetReturnsLikeOneTicket_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("bankers");
    QTest::addColumn<int>("drags");
    for (int p = 2; p <= kPlayTypes; ++p)
        for (int bankers : {1, p - 1})
            for (int drags : {p - bankers, 9, 40, 80 - bankers})
                if (drags >= p - bankers)
                    QTest::addRow("%d with %d bankers and %d drags", p, bankers, drags)
                        << p << bankers << drags;
}

void TestBetStats::bankerDragBetReturnsLikeOneTicket()
{
    QFETCH(int, playType);
    QFETCH(int, bankers);
    QFETCH(int, drags);
    // The bankers are in every ticket, so only the playType - bankers places left for drags
    // multiply the tickets.
    const qint64 cost = 2 * combination(drags, playType - bankers);
    const BetSummary summary = summarize(bankerDragBet(playType, bankers, drags).outcomes, cost);
    QVERIFY2(qAbs(summary.returnRate - referenceReturnRate(playType)) < 1e-9,
             qPrintable(QString::number(summary.returnRate, 'g', 15)));
}

void TestBetStats::summaryCountsWinningAndBreakEvenOutcomes()
{
    // Each pair is a chance and its winnings in yuan, here against a stake of 2. The chances are
    // powers of two, so the sums below are exact in a double.
    const QVector<Outcome> outcomes{{0.5, 0}, {0.25, 1}, {0.125, 2}, {0.125, 10}};
    const BetSummary summary = summarize(outcomes, 2);
    QCOMPARE(summary.winChance, 0.5);
    // Winning back exactly the stake counts as breaking even: the outcomes of 2 and 10 yuan add to
    // 0.25, while the 1 yuan outcome only counts as a win.
    QCOMPARE(summary.breakEvenChance, 0.25);
    QCOMPARE(summary.expectedWinnings, 0.25 + 0.25 + 1.25);
    QCOMPARE(summary.returnRate, 1.75 / 2);
    // E[X^2] = 0.25 + 0.5 + 12.5, less the squared mean.
    QVERIFY(qAbs(summary.standardDeviation - std::sqrt(13.25 - 1.75 * 1.75)) < 1e-12);
    // One ticket of 选1 wins 4.6 yuan with chance 1/4: both chances are 25%.
    const BetSummary one = summarize(multipleBet(1, 1));
    QVERIFY(qAbs(one.winChance - 0.25) < 1e-15);
    QVERIFY(qAbs(one.breakEvenChance - 0.25) < 1e-15);
}

QTEST_GUILESS_MAIN(TestBetStats)
#include "tst_betstats.moc"
