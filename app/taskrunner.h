#ifndef LORVIK_TASKRUNNER_H
#define LORVIK_TASKRUNNER_H

#include "core/plan/progress.h"
#include "core/text/fault.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class QWidget;

// Progress shared between the worker, which reports, and the window, which shows it and may
// ask the worker to stop.
class TaskProgress : public lorvik::Progress
{
public:
    void report(qint64 done, qint64 total) override;
    bool cancelled() const override { return stop; }

    void cancel() { stop = true; }
    // Per mille of the work done.
    int permille() const;

private:
    std::atomic<qint64> doneCount{0};
    std::atomic<qint64> totalCount{0};
    std::atomic<bool> stop{false};
};

// Runs one long piece of work at a time off the window's thread. A window-modal progress dialog
// with 取消 appears when the work takes longer than a moment, and never once it has ended; the result reaches `done` on the
// window's thread when the worker returns, through the watcher's finished signal: no nested
// event loop, so nothing the window does meanwhile runs inside the task's call.
class TaskRunner : public QObject
{
    Q_OBJECT

public:
    explicit TaskRunner(QWidget *window);
    ~TaskRunner() override;

    bool busy() const { return running; }

    // Starts `work` unless a task runs already (then false). `done` gets the result and whether
    // the task was cancelled; it may start the next task. Work that throws (out of memory, say)
    // ends with its fault said in a message box instead, and `done` is not called.
    template <typename Result>
    bool run(const QString &label, std::function<Result(lorvik::Progress *)> work,
             std::function<void(Result &&, bool cancelled)> done)
    {
        auto result = std::make_shared<std::optional<Result>>();
        return start(
            label, [work = std::move(work), result](lorvik::Progress *p) { *result = work(p); },
            [done = std::move(done), result](bool cancelled) {
                if (*result)
                    done(std::move(**result), cancelled);
            });
    }

    void cancel();
    // Cancels the task, if any, and waits for its worker to return; its `done` is not called.
    void cancelAndWait();

signals:
    void busyChanged(bool busy);

private:
    bool start(const QString &label, std::function<void(lorvik::Progress *)> work,
               std::function<void(bool)> finish);
    void workerReturned();
    void showDialog();
    void closeDialog();

    QWidget *window;
    QFutureWatcher<void> watcher;
    QTimer ticker;
    QTimer showLater;
    QString label;
    QPointer<QProgressDialog> dialog;
    std::shared_ptr<TaskProgress> progress;
    std::function<void(bool)> finish;
    std::shared_ptr<lorvik::Fault> thrown;
    bool running = false;
};

#endif
