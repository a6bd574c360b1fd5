#include "tablecells.h"

#include <QTableWidgetItem>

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

QString winnings(float value)
{
    return QString::number(static_cast<double>(value), 'f', 1);
}

}  // namespace cells
