// Shows the real main window and saves a picture of it: the prize-rule table (the default); with
// "dantuo-scheme" the largest 胆拖糖葫芦 table, 80 numbers with one banker, asked for through its
// dialog as a user would; with "slip" the slip beside the check of a 选5 plan against a draw; with
// "wheel" a 选5 缩水 over fourteen numbers, 中3保3; with "analysis" the analysis of a 选6 复式
// over ten numbers, with its charts; with "verify" a pasted set one ticket short, verified and
// repaired; with "filter" a 和值 and 奇偶 filter over twelve numbers for 选5 (and, given a
// second file, the filter's dialog as it was accepted); with "trend" 号码走势 of a year of draws,
// and with "ledger" two plans recorded for the next issues and settled once their draws come in
// (both in a store of their own, never the user's).
#include "app/files/drawstore.h"
#include "app/mainwindow.h"
#include "app/taskrunner.h"
#include "app/translations.h"
#include "core/plan/parse.h"
#include "core/random/random.h"
#include "gui/common/fonts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

namespace
{

// Fills the dialog that the action opens and presses 确定.
void answerSchemeDialog()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(10, answerSchemeDialog);
        return;
    }
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxCount"))->setValue(80);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxDanCount"))->setValue(1);
    dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
}

// Opens the slip and picks the numbers for the play type (index) and kind of bet (index).
void pickOnTheSlip(QMainWindow &window, int playType, int kind, const QString &picked)
{
    window.findChild<QAction *>(QStringLiteral("actTab_Slip"))->trigger();
    window.findChild<QComboBox *>(QStringLiteral("comboPlayType"))->setCurrentIndex(playType);
    window.findChild<QComboBox *>(QStringLiteral("comboBetKind"))->setCurrentIndex(kind);
    auto *numbers = window.findChild<QLineEdit *>(QStringLiteral("lineNumbers"));
    numbers->setText(picked);
    emit numbers->textEdited(numbers->text());
}

// Waits until the task started last, if any, has shown its result.
void waitForTask(QMainWindow &window)
{
    const auto *tasks = window.findChild<TaskRunner *>(QStringLiteral("taskRunner"));
    while (tasks->busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Clicks the button and waits for the task it starts.
void press(QMainWindow &window, const char *button)
{
    window.findChild<QPushButton *>(QLatin1String(button))->click();
    waitForTask(window);
}

// Triggers the action and waits for the task it starts.
void trigger(QMainWindow &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
    waitForTask(window);
}

// 选5 复式 over ten numbers, checked against a draw in which three of them come up.
void checkOnTheSlip(QMainWindow &window)
{
    pickOnTheSlip(window, 4, 0, QStringLiteral("03 08 12 19 25 33 41 56 67 72"));
    window.findChild<QLineEdit *>(QStringLiteral("lineDraw"))
        ->setText(QStringLiteral("02 03 05 11 12 17 20 24 28 31 35 41 44 47 50 53 61 63 70 77"));
    press(window, "btnCheck");
}

// 选5 缩水 over fourteen numbers with the promise 中3保3, built from the slip.
void wheelOnTheSlip(QMainWindow &window)
{
    pickOnTheSlip(window, 4, 2, QStringLiteral("03 08 12 19 25 33 41 47 56 60 67 72 75 79"));
    window.findChild<QSpinBox *>(QStringLiteral("spinWheelIf"))->setValue(3);
    window.findChild<QSpinBox *>(QStringLiteral("spinWheelHits"))->setValue(3);
    press(window, "btnBuildWheel");
}

// 选6 复式 over ten numbers, analysed.
void analysisOfTheSlip(QMainWindow &window)
{
    pickOnTheSlip(window, 5, 0, QStringLiteral("03 08 12 19 25 33 41 56 67 72"));
    press(window, "btnAnalyze");
}

// A set of seven tickets over seven numbers, one left out, pasted, verified for 中2保2 and
// repaired.
void verifyOnTheSlip(QMainWindow &window)
{
    window.findChild<QAction *>(QStringLiteral("actTab_Slip"))->trigger();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("03 21 33\n03 47 56\n08 21 47\n08 33 56\n12 21 56\n12 33 47\n"));
    press(window, "btnPasteTickets");
    window.findChild<QSpinBox *>(QStringLiteral("spinWheelIf"))->setValue(2);
    window.findChild<QSpinBox *>(QStringLiteral("spinWheelHits"))->setValue(2);
    press(window, "btnRepairWheel");
}

QString dialogPicture;  // where the filter's dialog is saved, if anywhere

// Sets 和值 150-230 and two or three odd numbers, waits for the count, saves and accepts.
void answerFilterDialog()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(10, answerFilterDialog);
        return;
    }
    const std::pair<const char *, int> values[] = {
        {"spinSumLow", 150}, {"spinSumHigh", 230}, {"spinOddLow", 2}, {"spinOddHigh", 3}};
    for (const auto &[name, value] : values)
        dialog->findChild<QSpinBox *>(QLatin1String(name))->setValue(value);
    const auto *count = dialog->findChild<QLabel *>(QStringLiteral("labelFilterCount"));
    while (!count->text().startsWith(QStringLiteral("剩余")))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!dialogPicture.isEmpty())
        dialog->grab().save(dialogPicture);
    dialog->accept();
}

void filterOnTheSlip(QMainWindow &window)
{
    pickOnTheSlip(window, 4, 0, QStringLiteral("03 09 14 18 22 27 35 44 51 58 66 73"));
    QTimer::singleShot(0, answerFilterDialog);
    press(window, "btnFilter");
}

// `count` random draws from issue `first` on, one a line, as a spreadsheet copies them.
QString randomDraws(int first, int count, std::uint64_t seed)
{
    lorvik::Random random(seed);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1 %2\n").arg(first + i).arg(
            QString::fromStdString(lorvik::text::numbers(lorvik::randomDraw(random))));
    return text;
}

void pasteDraws(QMainWindow &window, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    trigger(window, "actPasteDraws");
}

// A year of draws, one each five minutes, and 号码走势 over all of them.
void trendOfPastedDraws(QMainWindow &window)
{
    pasteDraws(window, randomDraws(1000001, 365 * 288, 7));
    trigger(window, "actTab_Stats");
    window.findChild<QComboBox *>(QStringLiteral("comboStatsDraws"))->setCurrentIndex(3);
    QApplication::processEvents();
}

// Accepts the issue the program offers.
void acceptOfferedIssue()
{
    auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(10, acceptOfferedIssue);
        return;
    }
    dialog->accept();
}

void recordOnTheSlip(QMainWindow &window, int playType, const QString &picked)
{
    pickOnTheSlip(window, playType, 0, picked);
    QTimer::singleShot(0, acceptOfferedIssue);
    press(window, "btnLedger");
}

void ledgerOfTwoPlans(QMainWindow &window)
{
    pasteDraws(window, randomDraws(2026001, 100, 7));
    recordOnTheSlip(window, 4, QStringLiteral("03 08 12 19 25 33 41"));
    pasteDraws(window, randomDraws(2026101, 1, 8));
    recordOnTheSlip(window, 2, QStringLiteral("05 17 29 44 61 72"));
    pasteDraws(window, randomDraws(2026102, 1, 9));
    trigger(window, "actTab_Ledger");
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: lorvik-screenshot OUTPUT.png "
                 "[dantuo-scheme|slip|wheel|analysis|verify|filter [DIALOG.png]|trend|ledger]");
        return 2;
    }
    installFontSubstitutions();
    // The draws' scenes keep a store of their own.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(DrawStore::defaultPath());
    installToolkitTranslation(&app);
    MainWindow window;
    window.resize(1400, 590);
    window.show();
    if (argc > 2 && qstrcmp(argv[2], "slip") == 0) {
        window.resize(1320, 700);
        checkOnTheSlip(window);
    } else if (argc > 2 && qstrcmp(argv[2], "wheel") == 0) {
        window.resize(1320, 700);
        wheelOnTheSlip(window);
    } else if (argc > 2 && qstrcmp(argv[2], "analysis") == 0) {
        window.resize(1320, 760);
        analysisOfTheSlip(window);
    } else if (argc > 2 && qstrcmp(argv[2], "verify") == 0) {
        window.resize(1320, 700);
        verifyOnTheSlip(window);
    } else if (argc > 2 && qstrcmp(argv[2], "filter") == 0) {
        window.resize(1320, 700);
        if (argc > 3)
            dialogPicture = QString::fromLocal8Bit(argv[3]);
        filterOnTheSlip(window);
    } else if (argc > 2 && qstrcmp(argv[2], "trend") == 0) {
        window.resize(1366, 768);
        trendOfPastedDraws(window);
    } else if (argc > 2 && qstrcmp(argv[2], "ledger") == 0) {
        window.resize(1366, 768);
        ledgerOfTwoPlans(window);
    } else if (argc > 2 && qstrcmp(argv[2], "dantuo-scheme") == 0) {
        window.resize(1400, 760);
        QTimer::singleShot(0, answerSchemeDialog);
        window.findChild<QAction *>(QStringLiteral("actTab_DanTuo"))->trigger();
    } else {
        window.findChild<QAction *>(QStringLiteral("actTab_PrizeRuler"))->trigger();
        // Show the hover read-out of 选五中5 in the status bar as well.
        emit window.findChild<QTableWidget *>(QStringLiteral("tableWidget"))->cellEntered(8, 12);
    }
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
