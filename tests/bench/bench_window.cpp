// How the window keeps up while 导入开奖 stores a large file: the real main window, offscreen, a
// file of draws chosen in its dialog, and a timer on the window's thread that notes the longest
// gap between its ticks. With --cancel-after MS, 取消 is pressed that long after the progress box
// says the draws are being stored, and the time to the task's end is printed. With --keep-store
// the store of the run before stays, so the window opens it first (a million draws: run once
// without, then with --keep-store --draws 1).
//
//   lorvik-bench-window [--draws N] [--cancel-after MS] [--keep-store]
#include "app/files/drawstore.h"
#include "app/mainwindow.h"
#include "app/taskrunner.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace
{

// Draws from issue 5000000 on (after those of a store kept from a run before), each a different
// 20 of 01 .. 80.
bool writeDraws(const QString &path, int count, int first)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray line;
    for (int i = 0; i < count; ++i) {
        line = QByteArray::number(first + i);
        for (int k = 0; k < 20; ++k)
            line += ' ' + QByteArray::number((i * 7 + k * 4) % 80 + 1);
        line += '\n';
        file.write(line);
    }
    return file.flush();
}

struct Options {
    bool keepStore = false;
    int draws = 1000000;
    int cancelAfter = -1;  // milliseconds into storing; none
};

Options optionsOf(const QStringList &arguments)
{
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--keep-store"))
            options.keepStore = true;
        else if (i + 1 == arguments.size())
            break;
        else if (arguments[i] == QLatin1String("--draws"))
            options.draws = arguments[++i].toInt();
        else if (arguments[i] == QLatin1String("--cancel-after"))
            options.cancelAfter = arguments[++i].toInt();
    }
    return options;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Options options = optionsOf(application.arguments());
    QStandardPaths::setTestModeEnabled(true);
    if (!options.keepStore)
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.txt"));
    if (!writeDraws(path, options.draws, options.keepStore ? 5000000 : 3000000))
        return 1;

    application.setQuitOnLastWindowClosed(false);  // the file dialog closes first
    MainWindow window;
    window.show();
    auto *tasks = window.findChild<TaskRunner *>(QStringLiteral("taskRunner"));
    auto *note = window.findChild<QLabel *>(QStringLiteral("statusLabel3"));
    QElapsedTimer clock, sinceTick;
    qint64 longestGap = 0, longestEnded = 0, storingSince = -1, cancelledAt = -1, endedAt = -1;
    bool started = false;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.restart();
        if (gap > longestGap) {
            longestGap = gap;
            longestEnded = clock.elapsed();
        }
        auto *file = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (file && file->selectedFiles().value(0) != path) {
            file->selectFile(path);
            QMetaObject::invokeMethod(file, "accept", Qt::QueuedConnection);
            return;
        }
        for (auto *progress : window.findChildren<QProgressDialog *>()) {
            if (!progress->isVisible() || !progress->labelText().startsWith(QStringLiteral("正在存入")))
                continue;
            if (storingSince < 0)
                storingSince = clock.elapsed();
            if (options.cancelAfter >= 0 && cancelledAt < 0 &&
                clock.elapsed() - storingSince >= options.cancelAfter) {
                cancelledAt = clock.elapsed();
                if (auto *button = progress->findChild<QPushButton *>())
                    button->click();
            }
        }
        // Ended: no task, and the window said what became of the import.
        if (started && !tasks->busy() && !note->text().isEmpty() && endedAt < 0) {
            endedAt = clock.elapsed();
            application.quit();
        }
    });
    clock.start();
    sinceTick.start();
    ticker.start();
    QTimer::singleShot(0, [&] {
        started = true;
        window.findChild<QAction *>(QStringLiteral("actImportDraws"))->trigger();
    });
    application.exec();
    std::printf("%d draws: ended after %lld ms (storing from %lld ms); longest pause of the "
                "window %lld ms, ending at %lld ms",
                options.draws, endedAt, storingSince, longestGap, longestEnded);
    if (cancelledAt >= 0)
        std::printf("; 取消 at %lld ms, task ended %lld ms later", cancelledAt,
                    endedAt - cancelledAt);
    std::printf("\n%s\n", qPrintable(note->text()));
    return 0;
}
