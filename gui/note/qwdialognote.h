#ifndef LORVIK_QWDIALOGNOTE_H
#define LORVIK_QWDIALOGNOTE_H

#include <QDialog>
#include <QPixmap>

namespace Ui
{
class QWDialogNote;
}

// The explanation window: what the game is, the round logo and a link to the issuing centre.
class QWDialogNote : public QDialog
{
    Q_OBJECT

public:
    explicit QWDialogNote(QWidget *parent = nullptr);
    ~QWDialogNote() override;

    // The source scaled to a circle of the given radius, transparent outside it.
    static QPixmap roundPixmap(const QPixmap &source, int radius);

private slots:
    void on_okButton_clicked();

private:
    Ui::QWDialogNote *ui;
};

#endif
