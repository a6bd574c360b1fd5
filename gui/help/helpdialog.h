#ifndef LORVIK_HELPDIALOG_H
#define LORVIK_HELPDIALOG_H

#include <QDialog>

// 使用帮助: a few short pages on what is hard to guess, chosen from a list on the left.
class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HelpDialog(QWidget *parent = nullptr);
};

#endif
