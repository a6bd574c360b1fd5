#ifndef LORVIK_QWDIALOGFUSHI_H
#define LORVIK_QWDIALOGFUSHI_H

#include <QDialog>

namespace Ui
{
class QWDialogFushi;
}

// Asks for the play type and the covered count of a multiple bet.
class QWDialogFushi : public QDialog
{
    Q_OBJECT

public:
    explicit QWDialogFushi(QWidget *parent = nullptr);
    ~QWDialogFushi() override;

    void presetValues(int playType);
    int gameCount() const;
    int baoCount() const;

private:
    Ui::QWDialogFushi *ui;
};

#endif
