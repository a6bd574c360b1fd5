#ifndef LORVIK_BETCONTROLLER_H
#define LORVIK_BETCONTROLLER_H

#include <QObject>

class ViewHost;

// The reckoners of the 查询 menu: one 复式 bet, one 胆拖 bet, and the schemes of every play type
// over 复式 and 胆拖 numbers. Each asks for its figures in a dialog, checks them with the engine
// and has its view fill the window's table; a 胆拖 table shows the banker hits chosen in it.
class BetController : public QObject
{
    Q_OBJECT

public:
    BetController(ViewHost &host, QObject *parent = nullptr);

    void showMultipleBet();
    void showMultipleScheme();
    void showBankerDragBet();
    void showBankerDragScheme();

private:
    void warnIfOverLimit(qint64 cost);

    ViewHost &host;
};

#endif
