#ifndef LORVIK_CHARTPANEL_H
#define LORVIK_CHARTPANEL_H

#include "core/analysis/analysis.h"
#include "core/draws/trend.h"

#include <QWidget>

namespace QtCharts
{
class QChartView;
}

// The charts of an analysis: one draw's winnings as bars on a logarithmic chance axis, and the
// chance to be ahead after 1 .. n draws as a line; or those of 号码走势. "保存图片" saves both as
// one PNG.
class ChartPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ChartPanel(QWidget *parent = nullptr);

    void show(const lorvik::Analysis &analysis, const lorvik::Outlook &outlook);
    // 号码走势: the counts with the expected count and the 95 % band, and the gaps against
    // their law.
    void showTrend(const lorvik::Trend &trend);
    // Writes the charts as one PNG through a SafeFile; an empty text, or what went wrong
    // ("磁盘已满，图片没有保存，原文件未改动").
    QString savePicture(const QString &path) const;

signals:
    void saveRequested();

private:
    QtCharts::QChartView *distributionView;
    QtCharts::QChartView *outlookView;
};

#endif
