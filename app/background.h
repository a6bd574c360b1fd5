#ifndef LORVIK_BACKGROUND_H
#define LORVIK_BACKGROUND_H

#include "progress.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent>

#include <atomic>
#include <functional>

// Progress shared between the worker, which reports, and the window, which shows it and may
// ask the worker to stop.
class SharedProgress : public lorvik::Progress
{
public:
    void report(qint64 done, qint64 total) override
    {
        doneCount = done;
        totalCount = total;
    }
    bool cancelled() const override { return stop; }

    void cancel() { stop = true; }
    // Per mille of the work done.
    int permille() const
    {
        const qint64 total = totalCount;
        return total > 0 ? static_cast<int>(1000 * doneCount / total) : 0;
    }

private:
    std::atomic<qint64> doneCount{0};
    std::atomic<qint64> totalCount{0};
    std::atomic<bool> stop{false};
};

// Runs `work` off the user-interface thread while the window stays responsive; a progress dialog
// with a cancel button appears when the work takes longer than a moment. Returns the work's
// result once it has finished (a cancelled work finishes early).
template <typename Result>
Result runInBackground(QWidget *parent, const QString &label,
                       const std::function<Result(lorvik::Progress *)> &work)
{
    SharedProgress progress;
    QProgressDialog dialog(label, QStringLiteral("取消"), 0, 1000, parent);
    dialog.setObjectName(QStringLiteral("progressDialog"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(400);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&progress] { progress.cancel(); });

    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, [&dialog, &progress] {
        if (dialog.wasCanceled())
            progress.cancel();
        else
            dialog.setValue(progress.permille());
    });

    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&work, &progress] { return work(&progress); }));
    dialog.setValue(0);
    ticker.start();
    if (!watcher.isFinished())
        loop.exec();
    return watcher.result();
}

#endif
