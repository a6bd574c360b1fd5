#include "app/taskrunner.h"

#include <QProgressDialog>
#include <QWidget>
#include <QtConcurrent>

void TaskProgress::report(qint64 done, qint64 total)
{
    doneCount = done;
    totalCount = total;
}

int TaskProgress::permille() const
{
    const qint64 total = totalCount;
    return total > 0 ? static_cast<int>(1000 * qMin<qint64>(doneCount, total) / total) : 0;
}

TaskRunner::TaskRunner(QWidget *window) : QObject(window), window(window)
{
    setObjectName(QStringLiteral("taskRunner"));
    ticker.setInterval(50);
    connect(&ticker, &QTimer::timeout, this, [this] {
        if (dialog && progress)
            dialog->setValue(progress->permille());
    });
    connect(&watcher, &QFutureWatcherBase::finished, this, &TaskRunner::workerReturned);
}

TaskRunner::~TaskRunner()
{
    cancelAndWait();
}

bool TaskRunner::start(const QString &label, std::function<void(lorvik::Progress *)> work,
                       std::function<void(bool)> then)
{
    if (running)
        return false;
    running = true;
    progress = std::make_shared<TaskProgress>();
    finish = std::move(then);

    dialog = new QProgressDialog(label, QStringLiteral("取消"), 0, 1000, window);
    dialog->setObjectName(QStringLiteral("progressDialog"));
    dialog->setWindowTitle(QStringLiteral("请稍候"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(400);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    connect(dialog, &QProgressDialog::canceled, this, &TaskRunner::cancel);
    dialog->setValue(0);

    // The worker holds its own reference to the progress, which outlives this runner's.
    std::shared_ptr<TaskProgress> shared = progress;
    watcher.setFuture(QtConcurrent::run([work = std::move(work), shared] { work(shared.get()); }));
    ticker.start();
    emit busyChanged(true);
    return true;
}

void TaskRunner::cancel()
{
    if (progress)
        progress->cancel();
}

void TaskRunner::cancelAndWait()
{
    if (!running)
        return;
    cancel();
    finish = nullptr;
    watcher.waitForFinished();
    workerReturned();
}

void TaskRunner::closeDialog()
{
    ticker.stop();
    if (dialog) {
        dialog->hide();
        // Later: the dialog may be inside its own setValue, which processes events.
        dialog->deleteLater();
    }
    dialog = nullptr;
}

void TaskRunner::workerReturned()
{
    if (!running)
        return;
    closeDialog();
    const bool cancelled = progress->cancelled();
    std::function<void(bool)> then = std::move(finish);
    finish = nullptr;
    running = false;
    emit busyChanged(false);
    if (then)
        then(cancelled);
}
