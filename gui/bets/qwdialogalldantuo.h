#ifndef LORVIK_QWDIALOGALLDANTUO_H
#define LORVIK_QWDIALOGALLDANTUO_H

#include <QDialog>

namespace Ui
{
class QWDialogAllDantuo;
}

// Asks for the total count and the banker count of the all-games banker-drag scheme.
class QWDialogAllDantuo : public QDialog
{
    Q_OBJECT

public:
    explicit QWDialogAllDantuo(QWidget *parent = nullptr);
    ~QWDialogAllDantuo() override;

    void presetValues(int total, int dan);
    int numberCount() const;
    int danCount() const;

private:
    Ui::QWDialogAllDantuo *ui;
};

#endif
