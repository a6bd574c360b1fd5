/*
 * Draws engine results as two Qt charts, one above the other, and saves the pair as a picture.
 * Free functions build a fresh QChart from a Distribution, an Outlook or a Trend; show and
 * showTrend put two of them into the same two views and delete the charts they replace, so the
 * panel holds whichever pair came last. The save button only emits saveRequested; savePicture,
 * given a path, grabs the views as they stand, encodes the image in memory and hands the bytes to
 * saveFile.
 */
#include "gui/analysis/chartpanel.h"
#include "core/text/headings.h"
#include "core/text/notes.h"

#include "gui/common/gamerules.h"
#include "gui/common/safefile.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace QtCharts;

namespace
{

constexpr int kMaxBars = 10;  // beyond, neighbouring amounts share a bar; their labels keep room

QString words(const char *text)
{
    return QString::fromUtf8(text);
}

QChartView *chartView(QWidget *parent)
{
    // The minimum size follows the font: a line height of 16 gives 416 by 304.
    auto *view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    // Room for the axis labels at any font size; the dock scrolls where the screen is smaller.
    const int line = view->fontMetrics().height();
    view->setMinimumSize(26 * line, 19 * line);
    return view;
}

// The caller takes over the returned chart, which in turn owns the series and axes added to it.
QChart *distributionChart(const lorvik::Distribution &one)
{
    auto *bars = new QBarSet(words(lorvik::text::kChance));
    QStringList categories;
    double smallest = 1;
    // Chances in percent; each bar named by its amounts as the table writes a range.
    const auto amount = [](qint64 tenths) { return lorvik::amountText(lorvik::Fen(tenths) * 10); };
    for (const lorvik::AmountRange &range : lorvik::amountRanges(one, kMaxBars)) {
        *bars << 100 * range.chance;
        // A chance of zero is passed over, since a logarithmic axis has no place for it and the
        // lower bound below is derived from this value.
        smallest = qMin(smallest, range.chance > 0 ? range.chance : smallest);
        // Tenths of a yuan times ten are fen: 46 becomes 460 fen, written "4.6". A range whose
        // ends are equal is named by that one amount, without a dash.
        QString name = amount(range.fromTenths);
        if (range.toTenths > range.fromTenths)
            name += QStringLiteral("–") + amount(range.toTenths);
        categories << name;
    }
    // Amounts down the side, where their digits have room; chances across, one label a
    // thousandfold.
    auto *series = new QHorizontalBarSeries;
    series->append(bars);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(words(lorvik::text::kAmountChartTitle));
    chart->legend()->hide();
    auto *amountAxis = new QBarCategoryAxis;
    amountAxis->append(categories);
    amountAxis->setTitleText(words(lorvik::text::kAmountAxis));
    QFont small = amountAxis->labelsFont();
    small.setPointSize(8);
    amountAxis->setLabelsFont(small);
    // The axis has to be in the chart before a series can be attached to it; the same order holds
    // for the other axes here.
    chart->addAxis(amountAxis, Qt::AlignLeft);
    series->attachAxis(amountAxis);
    auto *chanceAxis = new QLogValueAxis;
    chanceAxis->setBase(1000);
    // Starting at half the smallest chance leaves its bar some length: a chance of 0.0001 is 0.01
    // %, so the axis starts at 0.005 %. The floor of 1e-16 keeps the lower bound above zero, as a
    // logarithm needs.
    chanceAxis->setRange(qMax(1e-16, 100 * smallest / 2), 100);
    chanceAxis->setLabelFormat(QStringLiteral("%.0g%%"));
    chanceAxis->setTitleText(words(lorvik::text::kChanceLogAxis));
    chanceAxis->setLabelsFont(small);
    chart->addAxis(chanceAxis, Qt::AlignBottom);
    series->attachAxis(chanceAxis);
    return chart;
}

QChart *outlookChart(const lorvik::Outlook &outlook)
{
    auto *line = new QLineSeries;
    // Index 0 holds the chance after the first draw, hence i + 1; fractions become percent.
    for (size_t i = 0; i < outlook.aheadByDraw.size(); ++i)
        line->append(int(i + 1), 100 * outlook.aheadByDraw[i]);
    auto *chart = new QChart;
    chart->addSeries(line);
    chart->setTitle(
        QString::fromStdString(lorvik::text::outlookTitle(outlook.draws, outlook.aheadError)));
    chart->legend()->hide();
    auto *drawAxis = new QValueAxis;
    // With a single draw the range would be 1 to 1, without width; the upper end is therefore at
    // least 2.
    drawAxis->setRange(1, qMax(2, outlook.draws));
    drawAxis->setLabelFormat(QStringLiteral("%d"));
    drawAxis->setTitleText(words(lorvik::text::kDrawsAxis));
    chart->addAxis(drawAxis, Qt::AlignBottom);
    line->attachAxis(drawAxis);
    auto *percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    percentAxis->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(percentAxis, Qt::AlignLeft);
    line->attachAxis(percentAxis);
    return chart;
}

// A horizontal line over the numbers 1 .. 80 at `value`.
QLineSeries *levelLine(const QString &name, double value, const QColor &color)
{
    // The ends lie at 0 and 81, one past the numbers on either side, to match the number axis of
    // trendChart and cross its whole width.
    auto *line = new QLineSeries;
    line->setName(name);
    line->append(0, value);
    line->append(81, value);
    line->setColor(color);
    return line;
}

// Each number's count as a bar, the expected count as a line and the 95 % band as two lines.
QChart *trendChart(const lorvik::Trend &trend)
{
    QPen thick(QColor(70, 110, 180));
    thick.setWidth(5);
    const lorvik::CountAxis axis = lorvik::countAxisOf(trend);
    auto *chart = new QChart;
    // Bars as short vertical strokes from the axis' floor, so that the value axis stays a plain
    // one.
    for (const lorvik::NumberTrend &row : trend.numbers) {
        // A series per number, because a line series joins its points: in one shared series the
        // strokes would be linked to each other.
        auto *bar = new QLineSeries;
        bar->append(row.number, axis.low);
        bar->append(row.number, row.drawn);
        bar->setPen(thick);
        chart->addSeries(bar);
    }
    const QColor band(200, 80, 60);
    // Not pure black: the chart's theme takes that for no colour given.
    QList<QLineSeries *> lines{
        levelLine(words(lorvik::text::kExpectedLine), trend.expected, QColor(30, 30, 30)),
        levelLine(words(lorvik::text::kRandomBand), trend.bandLow, band),
        levelLine(words(lorvik::text::kRandomBand), trend.bandHigh, band)};
    for (QLineSeries *line : lines)
        chart->addSeries(line);
    chart->setTitle(QString::fromStdString(lorvik::text::trendTitle(axis.low)));
    // With a series per stroke, a legend would list the strokes one by one.
    chart->legend()->hide();
    auto *numberAxis = new QValueAxis;
    numberAxis->setRange(0, 81);
    // Dynamic ticks count from an anchor in fixed steps, here 0, 10, 20 up to 80. Fixed ticks
    // would divide the range of 81 evenly and land between whole numbers.
    numberAxis->setTickType(QValueAxis::TicksDynamic);
    numberAxis->setTickAnchor(0);
    numberAxis->setTickInterval(10);
    numberAxis->setLabelFormat(QStringLiteral("%.0f"));
    numberAxis->setTitleText(words(lorvik::text::kNumberAxis));
    chart->addAxis(numberAxis, Qt::AlignBottom);
    auto *countAxis = new QValueAxis;
    countAxis->setRange(axis.low, axis.high);
    countAxis->setTickType(QValueAxis::TicksDynamic);
    // Anchored at the floor, which need not be a multiple of the step, so that the lowest tick is
    // the floor itself.
    countAxis->setTickAnchor(axis.low);
    countAxis->setTickInterval(axis.step);
    countAxis->setLabelFormat(QStringLiteral("%.0f"));
    countAxis->setTitleText(words(lorvik::text::kCountAxis));
    chart->addAxis(countAxis, Qt::AlignLeft);
    // Runs after the last addSeries, so strokes and level lines share both axes; a series left out
    // would not be scaled with the others.
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(numberAxis);
        series->attachAxis(countAxis);
    }
    return chart;
}

// How often each gap length came, against the geometric law of random draws.
QChart *gapChart(const lorvik::Trend &trend)
{
    auto *seen = new QLineSeries;
    seen->setName(words(lorvik::text::kSeenCount));
    auto *expected = new QLineSeries;
    expected->setName(words(lorvik::text::kExpectedCount));
    for (const lorvik::GapRow &gap : trend.gaps) {
        seen->append(gap.length, double(gap.seen));
        expected->append(gap.length, gap.expected);
    }
    auto *chart = new QChart;
    chart->addSeries(seen);
    chart->addSeries(expected);
    chart->setTitle(words(lorvik::text::kGapChartTitle));
    auto *lengthAxis = new QValueAxis;
    // The size is cast before the subtraction, so an empty list gives -1 instead of wrapping round
    // as an unsigned value; qMax then lifts it to 1 and the axis keeps a width.
    lengthAxis->setRange(0, qMax(1, int(trend.gaps.size()) - 1));
    lengthAxis->setTickType(QValueAxis::TicksDynamic);
    lengthAxis->setTickAnchor(0);
    // Up to 12 rows get a tick at each length, 13 or more at every fifth.
    lengthAxis->setTickInterval(trend.gaps.size() > 12 ? 5 : 1);
    lengthAxis->setLabelFormat(QStringLiteral("%d"));
    lengthAxis->setTitleText(words(lorvik::text::kGapAxis));
    chart->addAxis(lengthAxis, Qt::AlignBottom);
    auto *countAxis = new QValueAxis;
    countAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(countAxis, Qt::AlignLeft);
    // Starting at 1 gives the count axis a height even when there are no gaps or the counts are
    // all zero.
    double most = 1;
    for (const lorvik::GapRow &gap : trend.gaps)
        most = qMax(most, qMax(double(gap.seen), gap.expected));
    // A tenth of headroom above the higher of the two curves: a peak of 50 gives 55, which
    // applyNiceNumbers then adjusts to round tick values.
    countAxis->setRange(0, most * 1.1);
    countAxis->applyNiceNumbers();
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(lengthAxis);
        series->attachAxis(countAxis);
    }
    return chart;
}

}  // namespace

// Both views are children of the panel, which deletes them; the members are plain pointers to
// them.
ChartPanel::ChartPanel(QWidget *parent)
    : QWidget(parent), distributionView(chartView(this)), outlookView(chartView(this))
{
    auto *save = new QPushButton(QStringLiteral("保存图片"), this);
    save->setObjectName(QStringLiteral("btnSaveChart"));
    connect(save, &QPushButton::clicked, this, &ChartPanel::saveRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(distributionView, 3);  // the bars need the height for their labels
    layout->addWidget(outlookView, 2);
    layout->addWidget(save);
}

void ChartPanel::show(const lorvik::Analysis &analysis, const lorvik::Outlook &outlook)
{
    // setChart takes over the new chart and releases the old one to the caller. The old pointer
    // must be fetched before the call and deleted after it, or the chart would leak; on the first
    // call it is the empty chart the view came with.
    QChart *old = distributionView->chart();
    distributionView->setChart(distributionChart(analysis.oneDraw));
    delete old;
    old = outlookView->chart();
    outlookView->setChart(outlookChart(outlook));
    delete old;
}

void ChartPanel::showTrend(const lorvik::Trend &trend)
{
    // The same exchange as in show, so the two methods can follow each other in any order.
    QChart *old = distributionView->chart();
    distributionView->setChart(trendChart(trend));
    delete old;
    old = outlookView->chart();
    outlookView->setChart(gapChart(trend));
    delete old;
}

QString ChartPanel::savePicture(const QString &path) const
{
    // Takes the views as they are currently drawn, at their current size. The picture is as wide
    // as the wider view, and white fills what the narrower one leaves.
    const QPixmap top = distributionView->grab();
    const QPixmap bottom = outlookView->grab();
    QPixmap picture(qMax(top.width(), bottom.width()), top.height() + bottom.height());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, top);
    painter.drawPixmap(0, top.height(), bottom);
    // Painting has to end before the pixmap is read for encoding.
    painter.end();
    // Encoded first, so that the shared writer sees every fault of the file and keeps the old one.
    QByteArray png;
    QBuffer buffer(&png);
    // A failure here returns before saveFile is called, so the file at `path` is not touched.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return lorvik::faultText(lorvik::Fault::of(lorvik::Fault::Code::PictureNotMade));
    return lorvik::faultText(lorvik::saveFile(path, png, lorvik::Fault::What::Picture));
}
