#ifndef LORVIK_GUITEST_H
#define LORVIK_GUITEST_H

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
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

// Answers modal dialogs in turn: exec() blocks the test, so a timer polls for each next modal
// widget and hands it to the next answer. Destroying the answerer stops the polling.
class ModalAnswerer
{
public:
    using Answer = std::function<void(QWidget *)>;

    explicit ModalAnswerer(QVector<Answer> answers) : pending(std::move(answers))
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { answerNext(); });
        timer.start();
    }
    explicit ModalAnswerer(Answer answer) : ModalAnswerer(QVector<Answer>{std::move(answer)}) {}

    bool answered() const { return done > 0; }
    int answeredCount() const { return done; }

private:
    void answerNext()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == last.data() || done >= pending.size())
            return;
        last = modal;
        pending[done++](modal);
    }

    QVector<Answer> pending;
    QTimer timer;
    QPointer<QWidget> last;
    int done = 0;
};

// Values for the named spin boxes of a dialog.
using SpinValues = QMap<QString, int>;

// Sets the named spin boxes of a dialog and presses its OK button.
inline ModalAnswerer::Answer acceptWith(const QMap<QString, int> &values)
{
    return [values](QWidget *dialog) {
        for (auto it = values.begin(); it != values.end(); ++it)
            dialog->findChild<QSpinBox *>(it.key())->setValue(it.value());
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    };
}

inline ModalAnswerer::Answer pressCancel()
{
    return [](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    };
}

// What a message box said, and which of its buttons the answerer pressed.
struct MessageBoxRecord {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

inline ModalAnswerer::Answer pressInMessageBox(QMessageBox::StandardButton button,
                                               MessageBoxRecord *record)
{
    return [button, record](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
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

// Triggers a view's action, sets the named spin boxes of its dialog and accepts it; returns the
// message box that followed, if any, after pressing its OK button.
inline MessageBoxRecord runWithDialog(QWidget *window, const char *action,
                                      const QMap<QString, int> &values)
{
    MessageBoxRecord record;
    ModalAnswerer answerer({acceptWith(values), pressInMessageBox(QMessageBox::Ok, &record)});
    window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
    QTest::qVerify(answerer.answered(), "answerer.answered()", "the dialog must open", __FILE__,
                   __LINE__);
    return record;
}

inline QLabel *statusLabel(QWidget *window, int number)
{
    return window->findChild<QLabel *>(QStringLiteral("statusLabel%1").arg(number));
}

inline QTableWidget *resultTable(QWidget *window)
{
    return window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

inline QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

inline QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << cellText(table, row, column);
    return texts;
}

inline void triggerAction(QWidget *window, const char *name)
{
    window->findChild<QAction *>(QString::fromLatin1(name))->trigger();
}

// Counts how many connections a signal has: QObject::receivers is protected, and a member
// pointer taken through a derived class is the legal way to reach it.
struct ReceiverCount : QObject {
    static int of(const QObject *sender, const char *signal)
    {
        return (sender->*(&ReceiverCount::receivers))(signal);
    }
};

#endif
