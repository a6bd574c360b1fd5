/*
 * Fills one table and three status labels for whichever view is handed in, after wiping what the
 * last one left. The view builds itself into the table and is kept for later clicks. A view of a
 * plan also leaves that plan and its title behind, so that the title can be marked once the slip
 * moves on. A running count of resets lets a caller tell that the table has been taken over since
 * it asked.
 */
#include "app/resultarea.h"

#include "core/text/notes.h"
#include "gui/common/resultview.h"
#include "gui/common/tablecells.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>

ResultArea::ResultArea(QWidget *window, QTableWidget *table, QLabel *const (&labels)[3],
                       QDockWidget *chartDock)
    : QObject(window), window(window), table(table), labels{labels[0], labels[1], labels[2]},
      chartDock(chartDock)
{
}

ResultArea::~ResultArea() = default;

void ResultArea::reset(LabelReset reset, MouseTracking tracking)
{
    // Raised at every reset, so a task that noted the count at its start finds it changed once
    // another view has come or the table was emptied.
    ++requests;
    shownPlan.reset();
    labels[0]->clear();
    labels[1]->clear();
    labels[1]->setToolTip(QString());
    if (reset == LabelReset::ClearThird)
        labels[2]->clear();

    table->clear();
    table->clearSpans();
    // Rows made anew, at the default height: a row the last view made taller stays no taller.
    table->setRowCount(0);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setFrameShape(QFrame::NoFrame);
    table->setMouseTracking(tracking == MouseTracking::On);
}

// A view's reset: all three labels cleared and no mouse tracking.
void ResultArea::showView(std::unique_ptr<ResultView> shown)
{
    reset(LabelReset::ClearThird, MouseTracking::Off);
    view = std::move(shown);
    showStatus(view->build());
    cells::fitToText(table);
}

void ResultArea::showPlanView(std::unique_ptr<ResultView> shown, const lorvik::Plan &plan)
{
    showView(std::move(shown));
    // Set only after showView, whose reset forgets the last plan. The title is then read back from
    // the first cell of the built table.
    shownPlan = plan;
    const QTableWidgetItem *title = table->item(0, 0);
    shownTitle = title ? title->text() : QString();
}

void ResultArea::showRules(std::unique_ptr<ResultView> shown)
{
    reset(LabelReset::KeepThird, MouseTracking::On);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    view = std::move(shown);
    view->build();
    cells::fitToText(table);
}

void ResultArea::showReadOut(const QString &first, const QString &second)
{
    labels[0]->setText(first);
    labels[1]->setText(second);
}

void ResultArea::clear()
{
    reset(LabelReset::ClearThird, MouseTracking::Off);
    table->setRowCount(0);
    table->setColumnCount(0);
    view.reset();
}

void ResultArea::markChangedPlan(const lorvik::Plan &current)
{
    QTableWidgetItem *title = table->item(0, 0);
    // A marked title still begins with the plain one, so the mark can come and go as the plan is
    // changed and changed back.
    if (!shownPlan || !title || !title->text().startsWith(shownTitle))
        return;
    const bool changed = !(current == *shownPlan);
    title->setText(changed ? shownTitle + QString::fromUtf8(lorvik::text::kPlanChanged)
                           : shownTitle);
}

void ResultArea::showStatus(const StatusTexts &texts)
{
    labels[0]->setText(texts.first);
    labels[1]->setText(texts.second);
    labels[1]->setToolTip(texts.secondTip);
    labels[2]->setText(texts.third);
}

// Plain text always: a message may quote a file, and a file's text is never markup.
void ResultArea::showInformation(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok,
                    window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ResultArea::showNote(const QString &text)
{
    labels[2]->setText(text);
}

void ResultArea::showCharts()
{
    chartDock->show();
    chartDock->raise();
}

// A click on a large figure names it whole.
void ResultArea::noteLargeNumber(int row, int column)
{
    // Cleared first, so a click on an empty cell or a small figure also takes away the last one's
    // name.
    labels[2]->clear();
    const QTableWidgetItem *item = table->item(row, column);
    if (!item)
        return;
    const QString text = item->text();
    // Text that is no number reads as 0 and is passed over. 1000000 itself is not named, 1000001
    // is.
    if (text.toDouble() > 1000000)
        labels[2]->setText(QString::fromUtf8(lorvik::text::kLargeFigure) + text);
}
