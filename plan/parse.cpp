/*
 * Turns typed text into numbers and makes random sets. Both parsers share scan, which splits the
 * text, values each token and stops at the first fault; they differ in their wording and in that a
 * draw also needs exactly kDrawn numbers. On a fault the result's numbers stay empty. Blank text
 * passes parseNumbers with no numbers and no error, so a caller that needs some must check.
 */
#include "parse.h"

#include "gamerules.h"

#include <numeric>

namespace lorvik
{

namespace
{

// Local to this file; fault.h declares a lorvik::Fault too, and including it here would make the
// name ambiguous.
enum class Fault { None, NotANumber, OutOfRange, Repeated };

struct Scan {
    QVector<int> numbers;
    Fault fault = Fault::None;
    QString token;  // the one at fault, shortened for the message
};

// Digits and letters of any script make up tokens; everything else separates them.
bool isTokenChar(QChar c)
{
    return c.isLetterOrNumber();
}

// 1 .. 80 for a decimal number of the slip, 0 for one out of range, -1 for no number.
int valueOf(const QStringRef &token)
{
    // Only ASCII digits count: a full-width digit is part of a token yet makes it no number.
    for (QChar c : token)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    // Leading zeros go, but the last digit stays: 007 becomes 7, and 000 becomes 0, which is out
    // of range. Dropping them first lets the length test refuse anything over two digits before
    // the sum could overflow.
    int i = 0;
    while (i < token.size() - 1 && token.at(i) == QLatin1Char('0'))
        ++i;
    if (token.size() - i > 2)
        return 0;
    int value = 0;
    for (; i < token.size(); ++i)
        value = value * 10 + (token.at(i).unicode() - '0');
    return value >= 1 && value <= kNumbers ? value : 0;
}

QString quoted(const QStringRef &token)
{
    const int shown = 12;
    if (token.size() <= shown)
        return token.toString();
    return token.left(shown).toString() + QStringLiteral("…");
}

// Splits at every run of characters that are neither digits nor letters and stops at the first
// token that is no number of the slip or repeats one.
Scan scan(const QString &text)
{
    Scan result;
    NumberSet seen;
    int i = 0;
    const int size = text.size();
    while (i < size) {
        while (i < size && !isTokenChar(text.at(i)))
            ++i;
        const int start = i;
        while (i < size && isTokenChar(text.at(i)))
            ++i;
        // Only separators were left, so the text ended without another token.
        if (start == i)
            break;
        const QStringRef token = text.midRef(start, i - start);
        const int value = valueOf(token);
        if (value <= 0 || seen.contains(value)) {
            result.fault = value < 0    ? Fault::NotANumber
                           : value == 0 ? Fault::OutOfRange
                                        : Fault::Repeated;
            result.token = quoted(token);
            return result;
        }
        seen.insert(value);
        result.numbers.append(value);
    }
    return result;
}

}  // namespace

NumbersParse parseNumbers(const QString &text)
{
    Scan scanned = scan(text);
    NumbersParse result;
    switch (scanned.fault) {
    case Fault::None:
        result.numbers = std::move(scanned.numbers);
        break;
    case Fault::NotANumber:
        result.error = QStringLiteral("“%1”不是号码").arg(scanned.token);
        break;
    case Fault::OutOfRange:
        result.error = QStringLiteral("“%1”超出01–80").arg(scanned.token);
        break;
    case Fault::Repeated:
        result.error = QStringLiteral("“%1”重复").arg(scanned.token);
        break;
    }
    return result;
}

DrawParse parseDraw(const QString &text)
{
    const Scan scanned = scan(text);
    QString fault;
    // A bad token is reported rather than a wrong count, since scan stops at it and the full count
    // is unknown.
    switch (scanned.fault) {
    case Fault::None:
        if (scanned.numbers.size() < kDrawn)
            fault = QStringLiteral("只有%1个").arg(scanned.numbers.size());
        else if (scanned.numbers.size() > kDrawn)
            fault = QStringLiteral("有%1个").arg(scanned.numbers.size());
        break;
    case Fault::NotANumber:
        fault = QStringLiteral("“%1”不是号码").arg(scanned.token);
        break;
    case Fault::OutOfRange:
        fault = QStringLiteral("“%1”超出范围").arg(scanned.token);
        break;
    case Fault::Repeated:
        fault = QStringLiteral("“%1”重复").arg(scanned.token);
        break;
    }
    DrawParse result;
    if (fault.isEmpty())
        result.draw = NumberSet::of(scanned.numbers);
    else
        result.error = QStringLiteral("开奖号码须为20个不同的01–80之间的数字：") + fault;
    return result;
}

NumberSet randomNumbers(QRandomGenerator &random, int count)
{
    // The first `count` places of a partial shuffle.
    int pool[kNumbers];
    std::iota(pool, pool + kNumbers, 1);
    NumberSet set;
    // Beyond kNumbers the pool would run out, so the count is held to 0 .. kNumbers.
    count = qBound(0, count, kNumbers);
    for (int i = 0; i < count; ++i) {
        // bounded excludes its limit, so j lies in i .. kNumbers - 1 and a number already picked
        // cannot come again; at i = 2 it picks among the 78 left.
        const int j = i + int(random.bounded(quint32(kNumbers - i)));
        std::swap(pool[i], pool[j]);
        set.insert(pool[i]);
    }
    return set;
}

NumberSet randomDraw(QRandomGenerator &random)
{
    return randomNumbers(random, kDrawn);
}

}  // namespace lorvik
