/*
 * Checks the game's fixed tables and its arithmetic: combinations, odds, winning percentages,
 * prizes and the text of amounts. The reference is a 128-bit Pascal's triangle, built once by
 * pascal() and read through exactC and waysToHit, from which odds and percentages are worked out
 * in whole numbers so that rounding is settled exactly. Prizes are compared with a separate table
 * in fen.
 */
#include "gamerules.h"

#include "reference.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace lorvik;

namespace
{

using Wide = unsigned __int128;

// Pascal's triangle in 128 bits: an independent reference for every C(n, k) with n <= 80.
struct Pascal {
    // Zero-filled, so entries with k > n stay 0. The middle of row 80 is about 1e23, far past 64
    // bits, which is why the sums are kept in 128.
    Wide value[81][81] = {};
    Pascal()
    {
        for (int n = 0; n <= 80; ++n) {
            value[n][0] = value[n][n] = 1;
            for (int k = 1; k < n; ++k)
                value[n][k] = value[n - 1][k - 1] + value[n - 1][k];
        }
    }
};

const Pascal &pascal()
{
    // A function-local static, so the table is built on first use and shared by the tests
    // afterwards.
    static const Pascal table;
    return table;
}

qint64 exactC(int n, int k)
{
    // Exact only while the value fits in 64 bits; larger ones would lose their upper half. Indexes
    // are not checked, so 0 <= k <= 80 is up to the caller.
    return static_cast<qint64>(pascal().value[n][k]);
}

// Draws in which exactly h of a ticket's p numbers are among the 20 drawn.
qint64 waysToHit(int p, int h)
{
    // Needs h <= p, or the second index turns negative. For p = 2 and h = 1 it is 20 * 60 = 1200
    // of the C(80, 2) = 3160 pairs.
    return exactC(20, h) * exactC(60, p - h);
}

}  // namespace

class TestGameRules : public QObject
{
    Q_OBJECT

private slots:
    void combinationMatchesPascalWherever64BitsHoldIt();
    void combinationOfBetSizes_data();
    void combinationOfBetSizes();
    void combinationOutsideItsRangeIsZero();
    void oddsAreTheRoundedExactOdds();
    void totalWinPercentIsTheExactChanceOfAnyPrize();
    void levelCounts_data();
    void levelCounts();
    void prizeVectors_data();
    void prizeVectors();
    void prizesInFenAreThePublishedPrizes();
    void yuanText_data();
    void yuanText();
    void yuanTextBeyond64Bits();
};

void TestGameRules::combinationMatchesPascalWherever64BitsHoldIt()
{
    const Wide limit = static_cast<Wide>(std::numeric_limits<qint64>::max());
    int checked = 0;
    for (int n = 0; n <= 80; ++n)
        for (int k = 0; k <= n; ++k)
            if (pascal().value[n][k] <= limit) {
                QCOMPARE(combination(n, k), exactC(n, k));
                ++checked;
            }
    // Shows that the size filter has not emptied the test. Rows 0 to 66 fit into 64 bits entirely
    // and alone make 2278 entries.
    QVERIFY(checked > 2000);
}

void TestGameRules::combinationOfBetSizes_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("C(5,2)") << 5 << 2 << qint64(10);
    QTest::newRow("C(20,10)") << 20 << 10 << qint64(184756);
    QTest::newRow("C(80,1)") << 80 << 1 << qint64(80);
    QTest::newRow("C(0,0)") << 0 << 0 << qint64(1);
    QTest::newRow("C(7,0)") << 7 << 0 << qint64(1);
    QTest::newRow("C(10,10)") << 10 << 10 << qint64(1);
    QTest::newRow("C(80,80)") << 80 << 80 << qint64(1);
    QTest::newRow("C(79,9)") << 79 << 9 << qint64(205811513765);
    QTest::newRow("C(80,10)") << 80 << 10 << qint64(1646492110120);
    // Same value as C(80, 10) by symmetry, but asked with a large k, where multiplying up 70
    // factors one by one would risk overflow.
    QTest::newRow("C(80,70)") << 80 << 70 << qint64(1646492110120);
}

void TestGameRules::combinationOfBetSizes()
{
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(qint64, expected);
    QCOMPARE(combination(n, k), expected);
}

void TestGameRules::combinationOutsideItsRangeIsZero()
{
    QCOMPARE(combination(3, 4), qint64(0));
    QCOMPARE(combination(3, -1), qint64(0));
    // A negative n gives 0 even with k = 0, although C(n, 0) is 1 for every n from 0 up.
    QCOMPARE(combination(-1, 0), qint64(0));
}

void TestGameRules::oddsAreTheRoundedExactOdds()
{
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h <= p; ++h) {
            // Only cells with a prize have odds to compare.
            if (!(prizeTable[p - 1][h] > 0))
                continue;
            // round(a / b) in integers: floor((2a + b) / 2b)
            const qint64 all = exactC(80, p);
            const qint64 ways = waysToHit(p, h);
            // Play type 2 with 2 hits: 3160 / 190 is 16.63, and (6320 + 190) / 380 gives 17 in
            // whole numbers.
            const qint64 rounded = (2 * all + ways) / (2 * ways);
            QVERIFY2(oddsTable[p - 1][h] == rounded,
                     qPrintable(QStringLiteral("play type %1, %2 hits").arg(p).arg(h)));
        }
}

void TestGameRules::totalWinPercentIsTheExactChanceOfAnyPrize()
{
    for (int p = 1; p <= kPlayTypes; ++p) {
        qint64 winning = 0;
        for (int h = 0; h <= p; ++h)
            if (prizeTable[p - 1][h] > 0)
                winning += waysToHit(p, h);
        // percent to two decimals, rounded half up, in integers: hundredths of a percent
        const qint64 all = exactC(80, p);
        // Play type 2 wins with 190 of 3160 pairs: (3800000 + 3160) / 6320 = 601, which is 6.01
        // percent. The largest product, about 3.3e16, stays within 64 bits.
        const qint64 hundredths = (20000 * winning + all) / (2 * all);
        // The table's percentage is a double, and times 100 it may fall just beside a whole
        // number, so it is rounded and not cut off.
        QCOMPARE(qRound64(totalWinPercent[p - 1] * 100), hundredths);
    }
}

void TestGameRules::levelCounts_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("upperLevels");
    const int levels[] = {1, 1, 2, 3, 3, 4, 5, 6, 7, 7};
    // One less than levels for play types 7 to 10, which also pay when nothing hits; that level is
    // not an upper one.
    const int upper[] = {1, 1, 2, 3, 3, 4, 4, 5, 6, 6};
    for (int p = 1; p <= kPlayTypes; ++p)
        QTest::addRow("play type %d", p) << p << levels[p - 1] << upper[p - 1];
}

void TestGameRules::levelCounts()
{
    QFETCH(int, playType);
    QFETCH(int, levels);
    QFETCH(int, upperLevels);
    QCOMPARE(levelCount(playType), levels);
    QCOMPARE(upperLevelCount(playType), upperLevels);
    // The odds table must have exactly one positive entry per prize level, so a prize added
    // without its odds is noticed.
    int odds = 0;
    for (int value : oddsTable[playType - 1])
        odds += value > 0;
    QCOMPARE(odds, levels);
}

void TestGameRules::prizeVectors_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<QVector<qint64>>("expected");
    QTest::newRow("1") << 1 << QVector<qint64>{460};
    QTest::newRow("2") << 2 << QVector<qint64>{1900};
    QTest::newRow("6") << 6 << QVector<qint64>{300, 1000, 3000, 300000};
    QTest::newRow("7") << 7 << QVector<qint64>{200, 400, 2800, 28800, 1000000};
    QTest::newRow("9") << 9 << QVector<qint64>{200, 300, 500, 2000, 20000, 200000, 30000000};
    QTest::newRow("10") << 10 << QVector<qint64>{200, 300, 500, 8000, 80000, 800000, 499542797};
}

// Prizes in fen, lowest hit count first: 4.6 yuan and the floating top prize keep their fen.
void TestGameRules::prizeVectors()
{
    QFETCH(int, playType);
    QFETCH(QVector<qint64>, expected);
    QCOMPARE(prizeVector(playType), expected);
}

void TestGameRules::prizesInFenAreThePublishedPrizes()
{
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h < kHitColumns; ++h)
            QVERIFY2(prizeFen(p, h) == reference::kPrizeFen[p - 1][h],
                     qPrintable(QStringLiteral("play type %1, %2 hits").arg(p).arg(h)));
}

void TestGameRules::yuanText_data()
{
    QTest::addColumn<qint64>("fen");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "0.0";
    QTest::newRow("five fen") << qint64(5) << "0.05";
    QTest::newRow("one jiao") << qint64(10) << "0.1";
    QTest::newRow("选1's prize") << qint64(460) << "4.6";
    QTest::newRow("whole yuan") << qint64(53000) << "530.0";
    QTest::newRow("the top prize") << qint64(499542797) << "4995427.97";
    // A float would lose the last digits of this amount. The text also has no thousands
    // separators.
    QTest::newRow("beyond single precision") << qint64(92293529002532) << "922935290025.32";
}

// One decimal when the amount has no more, two otherwise.
void TestGameRules::yuanText()
{
    QFETCH(qint64, fen);
    QFETCH(QString, text);
    QCOMPARE(lorvik::yuanText(static_cast<Fen>(fen)), text);
}

// 选10 over 80 numbers with all ten of a ticket drawn: C(80, 10) top prizes, past 2^64 fen.
void TestGameRules::yuanTextBeyond64Bits()
{
    // The cast comes first so that the product is formed in Fen; in 64 bits it would wrap.
    const Fen amount = static_cast<Fen>(pascal().value[80][10]) * 499542797;
    QVERIFY(amount > std::numeric_limits<quint64>::max());
    QCOMPARE(lorvik::yuanText(amount), QStringLiteral("8224932739277768056.4"));
    // Three more fen turn the ending .4 into .43, so the last digit survives at this size and the
    // second decimal appears when it is needed.
    QCOMPARE(lorvik::yuanText(amount + 3), QStringLiteral("8224932739277768056.43"));
}

QTEST_GUILESS_MAIN(TestGameRules)
#include "tst_gamerules.moc"
