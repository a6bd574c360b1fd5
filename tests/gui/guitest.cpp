/*
 * Drives the main window for the GUI suites as a user would, by object names. init() builds a
 * window on emptied test settings and cleanup() deletes it. A dialog's exec() blocks the test, so
 * runWithDialog() arms a ModalAnswerer before triggering the action; its timer fires inside the
 * dialog's event loop and passes the open widget to the next prepared answer. Helpers that take a
 * file and line pass them on, so a missing widget is reported where the test asked for it.
 */
#include "tests/gui/guitest.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>

#include "app/mainwindow.h"
#include "app/taskrunner.h"

ModalAnswerer::ModalAnswerer(QVector<Answer> answers) : pending(std::move(answers))
{
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] { answerNext(); });
    timer.start();
}

// Runs every 5 ms, so a dialog still open after its answer must be skipped, or it would use up the
// next one. Once the answers run out, a further dialog stays open and keeps exec() waiting: give
// one answer for each dialog expected.
void ModalAnswerer::answerNext()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == last.data() || done >= pending.size())
        return;
    // Noted before the answer runs, since the answer may close and destroy the dialog. QPointer
    // turns null then, so a new dialog at the same address still counts as new.
    last = modal;
    pending[done++](modal);
}

ModalAnswerer::Answer acceptWith(const SpinValues &values)
{
    return [values](QWidget *dialog) {
        // QMap goes in key order, so spinBoxBaoCount is set before spinBoxGameCount however the
        // caller lists them. A missing box returns here and OK is not pressed.
        for (auto it = values.begin(); it != values.end(); ++it) {
            FIND_CHILD(box, QSpinBox, dialog, it.key());
            box->setValue(it.value());
        }
        FIND_CHILD(ok, QPushButton, dialog, QStringLiteral("btnOK"));
        ok->click();
    };
}

ModalAnswerer::Answer chooseFile(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "a file dialog was expected");
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is invoked by name; queued, it runs after
        // this answer has returned to the event loop.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

ModalAnswerer::Answer pressCancel()
{
    return [](QWidget *dialog) {
        FIND_CHILD(cancel, QPushButton, dialog, QStringLiteral("btnCancel"));
        cancel->click();
    };
}

ModalAnswerer::Answer pressInMessageBox(QMessageBox::StandardButton button,
                                        MessageBoxRecord *record)
{
    return [button, record](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            QTest::qFail("a message box was expected", __FILE__, __LINE__);
            // Closing the unexpected widget ends its exec(), so the test fails instead of hanging.
            modal->close();
            return;
        }
        if (record) {
            record->title = box->windowTitle();
            record->text = box->text();
            record->icon = box->icon();
            record->buttons = box->standardButtons();
            if (box->defaultButton())
                record->defaultButton = box->standardButton(box->defaultButton());
        }
        box->button(button)->click();
    };
}

void triggerAction(QWidget *window, const QString &name, const char *file, int line)
{
    if (auto *action = findChecked<QAction>(window, name, file, line))
        action->trigger();
}

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << cellText(table, row, column);
    return texts;
}

void GuiTest::init()
{
    // What the program keeps for the user goes to a test location, empty for each test.
    QStandardPaths::setTestModeEnabled(true);
    // Test mode must be on by now, or this would delete the user's real data.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    const QString settings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // setPath() does not affect QSettings objects that already exist, so it comes before the
    // window is made.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    QDir(settings + QLatin1Char('/') + QCoreApplication::applicationName()).removeRecursively();
    window = new MainWindow;
    table = findChecked<QTableWidget>(window, QStringLiteral("tableWidget"));
}

void GuiTest::cleanup()
{
    delete window;
    window = nullptr;
    table = nullptr;
}

MessageBoxRecord GuiTest::runWithDialog(const QString &action, const SpinValues &values,
                                        const char *file, int line)
{
    MessageBoxRecord record;
    // record keeps its defaults, with NoIcon and empty texts, when no message box follows; the
    // check below asks only that one dialog opened.
    ModalAnswerer answerer({acceptWith(values), pressInMessageBox(QMessageBox::Ok, &record)});
    triggerAction(window, action, file, line);
    QTest::qVerify(answerer.answered(), "answerer.answered()", "the dialog must open", file, line);
    return record;
}

bool GuiTest::taskIdle() const
{
    const auto *tasks = findChecked<TaskRunner>(window, QStringLiteral("taskRunner"));
    return tasks && !tasks->busy();
}

void GuiTest::trigger(const QString &action, const char *file, int line)
{
    triggerAction(window, action, file, line);
}

QLabel *GuiTest::statusLabel(int number, const char *file, int line) const
{
    return findChecked<QLabel>(window, QStringLiteral("statusLabel%1").arg(number), file, line);
}

QString GuiTest::labelText(int number, const char *file, int line) const
{
    const QLabel *label = statusLabel(number, file, line);
    return label ? label->text() : QString();
}

QString GuiTest::labelTip(int number, const char *file, int line) const
{
    const QLabel *label = statusLabel(number, file, line);
    return label ? label->toolTip() : QString();
}

void GuiTest::setLabelText(int number, const QString &text, const char *file, int line)
{
    if (QLabel *label = statusLabel(number, file, line))
        label->setText(text);
}

QComboBox *GuiTest::comboAt(int row, int column, const char *file, int line) const
{
    auto *box = qobject_cast<QComboBox *>(table->cellWidget(row, column));
    if (!box)
        QTest::qFail(qPrintable(QStringLiteral("no combo box at (%1, %2)").arg(row).arg(column)),
                     file, line);
    return box;
}

void GuiTest::chooseInCombo(int row, int column, int index, const char *file, int line)
{
    // An index that is already current emits no currentIndexChanged, so a test must choose a
    // different one to see an effect.
    if (QComboBox *box = comboAt(row, column, file, line))
        box->setCurrentIndex(index);
}

const QTableWidgetItem &GuiTest::itemAt(int row, int column, const char *file, int line) const
{
    static const QTableWidgetItem blank;
    if (const QTableWidgetItem *item = table->item(row, column))
        return *item;
    QTest::qFail(qPrintable(QStringLiteral("no item at (%1, %2)").arg(row).arg(column)), file,
                 line);
    return blank;
}

QString GuiTest::cellTip(int row, int column, const char *file, int line) const
{
    return itemAt(row, column, file, line).toolTip();
}
