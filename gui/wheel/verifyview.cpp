#include "gui/wheel/verifyview.h"

#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

VerifyView::VerifyView(QTableWidget *table, std::int64_t tickets, lorvik::WheelVerdict verdict,
                       QString repaired)
    : table(table), tickets(tickets), verdict(std::move(verdict)), repaired(std::move(repaired))
{
}

StatusTexts VerifyView::build()
{
    QStringList lines;
    if (!repaired.isEmpty())
        lines << repaired;
    for (const std::string &line : lorvik::verdictLines(verdict))
        lines << QString::fromStdString(line);
    table->setRowCount(1 + lines.size());
    table->setColumnCount(1);
    table->setFont(cells::tableFont());
    table->setColumnWidth(0, 640);
    const QString title =
        QStringLiteral("验证缩水：%1注").arg(chancetext::grouped(qint64(tickets)));
    table->setItem(0, 0, cells::title(title, cells::kBetTitleBackground));
    for (int i = 0; i < lines.size(); ++i)
        table->setItem(1 + i, 0, cells::centred(lines[i]));
    return {title, verdict.holds() ? QStringLiteral("保证成立") : QStringLiteral("保证不成立"),
            lines.value(repaired.isEmpty() ? 0 : 1), QString()};
}
