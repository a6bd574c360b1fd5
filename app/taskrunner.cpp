/*
 * Runs one piece of work at a time on a pool thread and hands its outcome back through the event
 * loop. The worker writes its counts to a shared progress, which a timer copies into the dialog,
 * and leaves any exception in a shared fault. From start() until workerReturned() the running flag
 * turns further work away. Cancelling passes a request to the progress and does not stop the
 * thread, so the work has to end by itself.
 */
#include "app/taskrunner.h"

#include "gui/common/fault.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>
#include <QtConcurrent>

#include <exception>
#include <new>

void TaskProgress::report(qint64 done, qint64 total)
{
    doneCount = done;
    totalCount = total;
}

// The total is read once, so the zero test and the division see the same value. 3 of 8 gives 375,
// a count beyond the total gives 1000, and no total yet gives 0.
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
    // The dialog is made only when the work outlasts a moment, so none can show after it ended.
    showLater.setSingleShot(true);
    showLater.setInterval(400);
    connect(&showLater, &QTimer::timeout, this, &TaskRunner::showDialog);
    connect(&watcher, &QFutureWatcherBase::finished, this, &TaskRunner::workerReturned);
}

TaskRunner::~TaskRunner()
{
    cancelAndWait();
}

// False means that a task is still running and that neither function will be called. Otherwise
// `then` is told whether the task was cancelled, but is not called if the work threw.
bool TaskRunner::start(const QString &text, std::function<void(lorvik::Progress *)> work,
                       std::function<void(bool)> then)
{
    if (running)
        return false;
    running = true;
    label = text;
    progress = std::make_shared<TaskProgress>();
    thrown = std::make_shared<lorvik::Fault>();
    finish = std::move(then);

    // The worker holds its own references to the progress and the fault, which outlive this
    // runner's.
    std::shared_ptr<TaskProgress> shared = progress;
    std::shared_ptr<lorvik::Fault> fault = thrown;
    // QtConcurrent copies what it runs: the work, which may hold a million draws, is shared.
    auto task = std::make_shared<std::function<void(lorvik::Progress *)>>(std::move(work));
    watcher.setFuture(QtConcurrent::run([task, shared, fault] {
        // Caught here so that no exception reaches the future, where waitForFinished() would throw
        // it again. bad_alloc comes first because it is also a std::exception.
        try {
            (*task)(shared.get());
        } catch (const std::bad_alloc &) {
            *fault = lorvik::Fault::of(lorvik::Fault::Code::WorkOutOfMemory);
        } catch (const std::exception &error) {
            *fault = lorvik::Fault::at(lorvik::Fault::Code::WorkFailed, error.what());
        } catch (...) {
            *fault = lorvik::Fault::at(lorvik::Fault::Code::WorkFailed, "?");
        }
    }));
    showLater.start();
    emit busyChanged(true);
    return true;
}

void TaskRunner::showDialog()
{
    if (!running || dialog)
        return;
    dialog = new QProgressDialog(label, QStringLiteral("取消"), 0, 1000, window);
    dialog->setObjectName(QStringLiteral("progressDialog"));
    dialog->setWindowTitle(QStringLiteral("请稍候"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    // At 1000 the dialog would otherwise reset and hide itself, though the worker may not have
    // returned yet.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    connect(dialog, &QProgressDialog::canceled, this, &TaskRunner::cancel);
    dialog->setValue(progress->permille());
    dialog->show();
    ticker.start();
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
    // Dropped before the wait, so workerReturned() neither continues nor shows a message box.
    finish = nullptr;
    watcher.waitForFinished();
    // Called directly because the watcher's signal needs the event loop, which this wait blocks.
    workerReturned();
}

void TaskRunner::closeDialog()
{
    // Without this, work that ended within 400 ms would still have its dialog timer pending.
    showLater.stop();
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
    // Moved out, and running cleared, before the call, so the continuation may itself start the
    // next task.
    std::function<void(bool)> then = std::move(finish);
    finish = nullptr;
    running = false;
    emit busyChanged(false);
    if (*thrown) {
        if (then) {
            QMessageBox box(QMessageBox::Information, QStringLiteral("提示"),
                            lorvik::faultText(*thrown), QMessageBox::Ok, window);
            // An exception's text may hold angle brackets, which must not be read as markup.
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        return;
    }
    if (then)
        then(cancelled);
}
