#ifndef LORVIK_GUITEST_H
#define LORVIK_GUITEST_H

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QtTest>

#include <functional>

class MainWindow;

// Looks a child up by object name. A missing one fails the test at the caller's line and gives
// nullptr, which the helpers below never follow.
template <typename T>
T *findChecked(const QObject *parent, const QString &name, const char *file = __builtin_FILE(),
               int line = __builtin_LINE())
{
    T *child = parent ? parent->findChild<T *>(name) : nullptr;
    if (!child)
        QTest::qFail(qPrintable(QStringLiteral("no child named %1").arg(name)), file, line);
    return child;
}

// Declares `variable` as the named child, or fails the test at this line and returns.
#define FIND_CHILD(variable, Type, parent, name)                                                   \
    Type *variable = findChecked<Type>(parent, name);                                              \
    if (!variable)                                                                                 \
    return

// Answers modal dialogs in turn: exec() blocks the test, so a timer polls for each next modal
// widget and hands it to the next answer. Destroying the answerer stops the polling.
class ModalAnswerer
{
public:
    using Answer = std::function<void(QWidget *)>;

    explicit ModalAnswerer(QVector<Answer> answers);
    explicit ModalAnswerer(Answer answer) : ModalAnswerer(QVector<Answer>{std::move(answer)}) {}

    bool answered() const { return done > 0; }
    int answeredCount() const { return done; }

private:
    void answerNext();

    QVector<Answer> pending;
    QTimer timer;
    QPointer<QWidget> last;
    int done = 0;
};

// Values for the named spin boxes of a dialog.
using SpinValues = QMap<QString, int>;

// Sets the named spin boxes of a dialog and presses its OK button.
ModalAnswerer::Answer acceptWith(const SpinValues &values);
ModalAnswerer::Answer pressCancel();
// Chooses a file in the program's own file dialog, as a user types a name and presses Enter.
ModalAnswerer::Answer chooseFile(const QString &path);

// What a message box said, and which of its buttons the answerer pressed.
struct MessageBoxRecord {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

ModalAnswerer::Answer pressInMessageBox(QMessageBox::StandardButton button,
                                        MessageBoxRecord *record);

// Triggers the named action; a missing one fails the test at the caller's line.
void triggerAction(QWidget *window, const QString &name, const char *file = __builtin_FILE(),
                   int line = __builtin_LINE());

QString cellText(const QTableWidget *table, int row, int column);
QStringList rowTexts(const QTableWidget *table, int row);

// Counts how many connections a signal has: QObject::receivers is protected, and a member
// pointer taken through a derived class is the legal way to reach it.
struct ReceiverCount : QObject {
    static int of(const QObject *sender, const char *signal)
    {
        return (sender->*(&ReceiverCount::receivers))(signal);
    }
};

// Waits for the window's task, and any task its result starts, to end.
#define WAIT_FOR_TASK() QTRY_VERIFY_WITH_TIMEOUT(taskIdle(), 120000)

// The fixture of the GUI suites: a fresh main window for every test, and checked ways to drive it
// by action and object names.
class GuiTest : public QObject
{
    Q_OBJECT

protected:
    // Triggers a view's action, sets the named spin boxes of its dialog and accepts it; returns
    // the message box that followed, if any, after pressing its OK button.
    MessageBoxRecord runWithDialog(const QString &action, const SpinValues &values,
                                   const char *file = __builtin_FILE(),
                                   int line = __builtin_LINE());
    void trigger(const QString &action, const char *file = __builtin_FILE(),
                 int line = __builtin_LINE());

    QLabel *statusLabel(int number, const char *file = __builtin_FILE(),
                        int line = __builtin_LINE()) const;
    QString labelText(int number, const char *file = __builtin_FILE(),
                      int line = __builtin_LINE()) const;
    QString labelTip(int number, const char *file = __builtin_FILE(),
                     int line = __builtin_LINE()) const;
    void setLabelText(int number, const QString &text, const char *file = __builtin_FILE(),
                      int line = __builtin_LINE());

    // The combo box placed in a cell, or nullptr with the test failed at the caller's line.
    QComboBox *comboAt(int row, int column, const char *file = __builtin_FILE(),
                       int line = __builtin_LINE()) const;
    // Chooses an item of the combo box in a cell, as the user does.
    void chooseInCombo(int row, int column, int index, const char *file = __builtin_FILE(),
                       int line = __builtin_LINE());
    // The item of a cell; where there is none, a blank item and the test failed at the caller's
    // line.
    const QTableWidgetItem &itemAt(int row, int column, const char *file = __builtin_FILE(),
                                   int line = __builtin_LINE()) const;
    // The tool tip of a cell, or an empty text (and a failed test) where there is no item.
    QString cellTip(int row, int column, const char *file = __builtin_FILE(),
                    int line = __builtin_LINE()) const;

    // Whether the window runs no task: its result, if any, is shown.
    bool taskIdle() const;

    MainWindow *window = nullptr;
    QTableWidget *table = nullptr;

protected slots:
    void init();
    void cleanup();
};

#endif
