#include "gamerules.h"
#include "ticketcounts.h"

#include "reference.h"

#include <QtTest>

#include <array>
#include <limits>

using namespace lorvik;
using namespace reference;

namespace
{

int bits(unsigned mask)
{
    return __builtin_popcount(mask);
}

// Every subset of size k of n numbers, as bit masks.
QVector<unsigned> subsets(int n, int k)
{
    QVector<unsigned> result;
    for (unsigned mask = 0; mask < (1u << n); ++mask)
        if (bits(mask) == k)
            result.append(mask);
    return result;
}

// Brute force of a multiple bet: tickets are the a-subsets of M numbers, the drawn numbers are
// the first h. Row h holds the tickets hitting a, a - 1, ..., a - L + 1 and, last, 0 numbers.
QVector<qint64> enumeratedFushiRow(int a, int M, int h)
{
    const int L = upperLevelCount(a);
    QVector<qint64> row(L + 1, 0);
    const unsigned drawn = (1u << h) - 1;
    for (unsigned ticket : subsets(M, a)) {
        const int hits = bits(ticket & drawn);
        if (hits == 0)
            ++row[L];
        if (hits > a - L)
            ++row[a - hits];
    }
    return row;
}

// Brute force of a banker-drag bet: every ticket holds the D bankers and need of the T drags;
// b bankers and the first t drags are drawn. Hit 0 only counts when no banker is drawn.
QVector<qint64> enumeratedDantuoRow(int N, int D, int T, int b, int t)
{
    const int L = upperLevelCount(N);
    QVector<qint64> row(L + 1, 0);
    const unsigned drawn = (1u << t) - 1;
    for (unsigned drags : subsets(T, N - D)) {
        const int hits = b + bits(drags & drawn);
        if (hits == 0)
            ++row[L];
        if (hits > N - L)
            ++row[N - hits];
    }
    return row;
}

QVector<qint64> slice(const QVector<qint64> &counts, int row, int width)
{
    return counts.mid(row * width, width);
}

// Walks the rows in place: no cell negative, no row holding more tickets than the bet buys, and
// the first row (everything drawn) holding every ticket at the top level.
bool countsAreSound(const QVector<qint64> &counts, int width, Wide tickets)
{
    if (counts.isEmpty() || counts.first() != tickets)
        return false;
    const qint64 *cell = counts.constData();
    for (int row = 0; row < counts.size() / width; ++row) {
        Wide sum = 0;
        for (int i = 0; i < width; ++i, ++cell) {
            if (*cell < 0)
                return false;
            sum += *cell;
        }
        if (sum > tickets)
            return false;
    }
    return true;
}

}  // namespace

class TestTicketCounts : public QObject
{
    Q_OBJECT

private slots:
    void fushiMatchesEnumeration();
    void dantuoMatchesEnumeration();
    void workedExamples();
    void noCountOverflowsOverTheAdmittedRange();
    void winningsAreExactSums_data();
    void winningsAreExactSums();
    void winningsBeyond64Bits();
};

void TestTicketCounts::fushiMatchesEnumeration()
{
    for (int a = 1; a <= kPlayTypes; ++a) {
        const int L = upperLevelCount(a);
        for (int M = a; M <= 14; ++M) {
            const QVector<qint64> upper = fushiCounts(a, M);
            const QVector<qint64> withZero = fushiCountsZeroHit(a, M);
            QCOMPARE(upper.size(), (M - a + L) * L);
            QCOMPARE(withZero.size(), (M + 1) * (L + 1));
            for (int h = M; h >= 0; --h) {
                const QVector<qint64> expected = enumeratedFushiRow(a, M, h);
                const QString where = QStringLiteral("a=%1 M=%2 h=%3").arg(a).arg(M).arg(h);
                QVERIFY2(slice(withZero, M - h, L + 1) == expected, qPrintable(where));
                if (h > a - L)
                    QVERIFY2(slice(upper, M - h, L) == expected.mid(0, L), qPrintable(where));
            }
        }
    }
}

void TestTicketCounts::dantuoMatchesEnumeration()
{
    for (int N = 1; N <= kPlayTypes; ++N) {
        const int L = upperLevelCount(N);
        const int W = levelCount(N);
        for (int D = 0; D <= N; ++D)
            for (int T = N - D; T <= 10; ++T) {
                const QVector<qint64> upper = dantuoCounts(N, D, T);
                const QVector<qint64> withZero = dantuoCountsZeroHit(N, D, T);
                QCOMPARE(upper.size(), (D + 1) * (T + 1) * L);
                QCOMPARE(withZero.size(), (D + 1) * (T + 1) * W);
                int row = 0;
                for (int b = D; b >= 0; --b)
                    for (int t = T; t >= 0; --t, ++row) {
                        const QVector<qint64> expected = enumeratedDantuoRow(N, D, T, b, t);
                        const QString where = QStringLiteral("N=%1 D=%2 T=%3 b=%4 t=%5")
                                                  .arg(N)
                                                  .arg(D)
                                                  .arg(T)
                                                  .arg(b)
                                                  .arg(t);
                        QVERIFY2(slice(upper, row, L) == expected.mid(0, L), qPrintable(where));
                        QVERIFY2(slice(withZero, row, W) == expected.mid(0, W), qPrintable(where));
                    }
            }
    }
}

void TestTicketCounts::workedExamples()
{
    QCOMPARE(fushiCounts(3, 5), (QVector<qint64>{10, 0, 4, 6, 1, 6, 0, 3}));
    QCOMPARE(fushiCounts(1, 2), (QVector<qint64>{2, 1}));
    QCOMPARE(fushiCounts(5, 2), QVector<qint64>());
    const QVector<qint64> seven = fushiCountsZeroHit(7, 8);
    QCOMPARE(seven.size(), 45);
    QCOMPARE(seven.mid(0, 10), (QVector<qint64>{8, 0, 0, 0, 0, 1, 7, 0, 0, 0}));
    QCOMPARE(seven.mid(40, 5), (QVector<qint64>{0, 0, 0, 0, 8}));
    QCOMPARE(dantuoCounts(5, 2, 4).mid(0, 12),
             (QVector<qint64>{4, 0, 0, 1, 3, 0, 0, 2, 2, 0, 0, 3}));
    QCOMPARE(dantuoCounts(4, 2, 3), dantuoCountsZeroHit(4, 2, 3));
    const QVector<qint64> banker = dantuoCountsZeroHit(7, 1, 7);
    QCOMPARE(banker.mid(0, 5), (QVector<qint64>{7, 0, 0, 0, 0}));
    QCOMPARE(banker.mid(banker.size() - 5), (QVector<qint64>{0, 0, 0, 0, 7}));
}

// Over every input the dialogs admit, against ticket counts in 128 bits: a 64-bit overflow
// anywhere would break one of the checks.
void TestTicketCounts::noCountOverflowsOverTheAdmittedRange()
{
    for (int a = 1; a <= kPlayTypes; ++a)
        for (int M = qMax(a, 2); M <= 80; ++M)
            QVERIFY2(countsAreSound(fushiCountsZeroHit(a, M), upperLevelCount(a) + 1, pascal(M, a)),
                     qPrintable(QStringLiteral("a=%1 M=%2").arg(a).arg(M)));
    for (int N = 2; N <= kPlayTypes; ++N)
        for (int D = 1; D < N; ++D)
            for (int T = N - D; D + T <= 80; ++T)
                QVERIFY2(
                    countsAreSound(dantuoCountsZeroHit(N, D, T), levelCount(N), pascal(T, N - D)),
                    qPrintable(QStringLiteral("N=%1 D=%2 T=%3").arg(N).arg(D).arg(T)));
}

void TestTicketCounts::winningsAreExactSums_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("bankers");
    QTest::addColumn<int>("drags");
    QTest::newRow("选1 over 2, 4.6 yuan a ticket") << 1 << 0 << 2;
    QTest::newRow("选3 over 5") << 3 << 0 << 5;
    QTest::newRow("选4 over 16") << 4 << 0 << 16;
    QTest::newRow("选10 over 12") << 10 << 0 << 12;
    QTest::newRow("选10 over 20") << 10 << 0 << 20;
    QTest::newRow("选8, 3 bankers and 9 drags") << 8 << 3 << 9;
}

// Every outcome row against the tickets enumerated one by one with their prizes in fen; rows a
// multiple bet leaves out win nothing.
void TestTicketCounts::winningsAreExactSums()
{
    QFETCH(int, playType);
    QFETCH(int, bankers);
    QFETCH(int, drags);
    QVector<qint64> counts;
    if (bankers > 0)
        counts = dantuoCountsZeroHit(playType, bankers, drags);
    else if (paysForNoHit(playType))
        counts = fushiCountsZeroHit(playType, drags);
    else
        counts = fushiCounts(playType, drags);
    const QVector<Fen> winnings = winningsPerRow(counts, prizeVector(playType));
    int row = 0;
    for (int b = bankers; b >= 0; --b)
        for (int t = drags; t >= 0; --t, ++row) {
            const Wide expected = enumeratedFen(playType, bankers, drags, b, t);
            const Wide shown = row < winnings.size() ? static_cast<Wide>(winnings[row]) : 0;
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("b=%1 t=%2").arg(b).arg(t)));
        }
}

// 选10 over 80 numbers: C(80, 10) top prizes pass 2^64 fen. Reference by counting the tickets
// with k of the h drawn numbers.
void TestTicketCounts::winningsBeyond64Bits()
{
    const QVector<Fen> winnings = winningsPerRow(fushiCountsZeroHit(10, 80), prizeVector(10));
    QCOMPARE(winnings.size(), 81);
    QVERIFY(winnings[0] > std::numeric_limits<quint64>::max());
    for (int h = 80; h >= 0; --h) {
        Wide expected = 0;
        for (int k = 0; k <= 10; ++k)
            expected += pascal(h, k) * pascal(80 - h, 10 - k) * kPrizeFen[9][k];
        QVERIFY2(static_cast<Wide>(winnings[80 - h]) == expected, qPrintable(QString::number(h)));
    }
}

QTEST_GUILESS_MAIN(TestTicketCounts)
#include "tst_ticketcounts.moc"
