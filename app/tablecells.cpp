/*
 * Makes the items, fonts and texts that tables are filled with. Each item starts in centred(), and
 * the other makers then override its colours or font. The items have no owner until they are put
 * in a table, which then deletes them; fillSchemeHeader() does that itself.
 */
#include "tablecells.h"

#include "gamerules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace cells
{

QFont tableFont()
{
    return QFont(QStringLiteral("song"), 12);
}

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem *title(const QString &text, const QColor &background)
{
    QTableWidgetItem *item = centred(text);
    item->setBackground(background);
    item->setForeground(kTitleText);
    item->setFont(QFont(QStringLiteral("Microsoft YaHei"), 16));
    return item;
}

QTableWidgetItem *hitCount(const QString &text)
{
    QTableWidgetItem *item = centred(text);
    item->setBackground(QBrush(kHighlight));
    item->setForeground(QBrush(kRed));
    return item;
}

// Only the last level can read as the no-hit count: with 5 levels and a play type that pays for no
// hit, level 5 gets that text and level 4 reads 4等个数.
QTableWidgetItem *levelHeader(int level, int levels, int playType)
{
    if (level == levels && lorvik::paysForNoHit(playType))
        return centred(QStringLiteral("0码中个数"));
    return centred(QString::number(level) + QStringLiteral("等个数"));
}

// A cost exactly at the limit keeps the default colour; only one above it turns red.
QTableWidgetItem *schemeCost(qint64 cost)
{
    QTableWidgetItem *item = centred(QString::number(cost));
    if (cost > lorvik::kBetLimit)
        item->setForeground(QBrush(kRed));
    return item;
}

QString winnings(float value)
{
    return QString::number(static_cast<double>(value), 'f', 1);
}

// Stays in integers because a float holds whole numbers exactly only up to 16777216: 16777217
// would lose its last yuan in winnings().
QString exactWinnings(qint64 yuan)
{
    return QString::number(yuan) + QStringLiteral(".0");
}

// The row must already exist, since setItem() adds none.
void fillSchemeHeader(QTableWidget *table, int row)
{
    table->setItem(row, 0, centred(QStringLiteral("玩法")));
    for (int column = 1; column < kSchemeTotalColumn; ++column)
        table->setItem(row, column, centred(QStringLiteral("选%1").arg(schemePlayTypeOf(column))));
    table->setItem(row, kSchemeTotalColumn, centred(QStringLiteral("合计")));
    for (int column = 0; column < kSchemeColumns; ++column)
        table->setColumnWidth(column, 100);
}

QComboBox *bankerHitsBox(int bankers)
{
    auto *box = new QComboBox;
    // Counts down so that the first entry, which the box selects by itself, is a hit on every
    // banker: 2 gives 2, 1, 0.
    for (int hits = bankers; hits >= 0; --hits)
        box->addItem(QString::number(hits));
    auto *edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral("background-color:yellow;color:red"));
    QFont font = tableFont();
    font.setBold(true);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignCenter);
    // The box takes ownership of the edit and becomes editable by it; the edit being read-only
    // leaves the list as the user's way to choose.
    box->setLineEdit(edit);
    return box;
}

}  // namespace cells
