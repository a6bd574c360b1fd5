#ifndef LORVIK_PARSE_H
#define LORVIK_PARSE_H

#include "numberset.h"

#include <QRandomGenerator>
#include <QString>
#include <QVector>

namespace lorvik
{

// Numbers as a player types them, with any separators: "3 11,25;40" and "03 11 25 40" are the
// same. `error` names the first fault and the text at fault ("“81”超出01–80", "“17”重复",
// "“ab”不是号码"); the numbers are valid only when it is empty.
struct NumbersParse {
    QVector<int> numbers;  // in the order typed
    QString error;
};
NumbersParse parseNumbers(const QString &text);

// A draw: exactly 20 distinct numbers of 01 .. 80. Errors read
// "开奖号码须为20个不同的01–80之间的数字：“81”超出范围", "…：“17”重复", "…：只有19个",
// "…：有21个".
struct DrawParse {
    NumberSet draw;
    QString error;
};
DrawParse parseDraw(const QString &text);

// `count` distinct numbers of 01 .. 80, drawn uniformly.
NumberSet randomNumbers(QRandomGenerator &random, int count);
NumberSet randomDraw(QRandomGenerator &random);

}  // namespace lorvik

#endif
