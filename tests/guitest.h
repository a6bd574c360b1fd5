#ifndef LORVIK_GUITEST_H
#define LORVIK_GUITEST_H

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal dialog: exec() blocks the test, so a timer polls for the dialog and
// hands it to the answer. Destroying the answerer stops the polling.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> answer)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            timer.stop();
            seen = true;
            answer(modal);
        });
        timer.start();
    }
    bool answered() const { return seen; }

private:
    QTimer timer;
    bool seen = false;
};

// What a message box said, and which of its buttons the answerer pressed.
struct MessageBoxRecord {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

inline std::function<void(QWidget *)> pressInMessageBox(QMessageBox::StandardButton button,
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

// Counts how many connections a signal has: QObject::receivers is protected, and a member
// pointer taken through a derived class is the legal way to reach it.
struct ReceiverCount : QObject {
    static int of(const QObject *sender, const char *signal)
    {
        return (sender->*(&ReceiverCount::receivers))(signal);
    }
};

#endif
