#ifndef LORVIK_QWDIALOGDANTUO_H
#define LORVIK_QWDIALOGDANTUO_H

#include <QDialog>

namespace Ui
{
class QWDialogDantuo;
}

// Asks for the play type, the banker count and the drag count of a banker-drag bet.
class QWDialogDantuo : public QDialog
{
    Q_OBJECT

public:
    explicit QWDialogDantuo(QWidget *parent = nullptr);
    ~QWDialogDantuo() override;

    void presetValues(int game, int dan, int tuo);
    int gameCount() const;
    int danCount() const;
    int tuoCount() const;

private:
    Ui::QWDialogDantuo *ui;
};

#endif
