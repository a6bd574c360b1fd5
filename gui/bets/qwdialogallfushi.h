#ifndef LORVIK_QWDIALOGALLFUSHI_H
#define LORVIK_QWDIALOGALLFUSHI_H

#include <QDialog>

namespace Ui
{
class QWDialogAllFushi;
}

// Asks for the covered count of the all-games multiple scheme.
class QWDialogAllFushi : public QDialog
{
    Q_OBJECT

public:
    explicit QWDialogAllFushi(QWidget *parent = nullptr);
    ~QWDialogAllFushi() override;

    int numberCount() const;
    void setNumberCount(int count);

private:
    Ui::QWDialogAllFushi *ui;
};

#endif
