/*
 * Runs four dialog-to-view flows: a single bet and a scheme, each for multiple and for banker-drag
 * play. Each flow shows a modal dialog, copies its answers, destroys it and, if it was accepted,
 * passes a view of the computed result to the host. The host also supplies the dialogs' parent,
 * the result table and the way to show messages. Banker-drag views are additionally wired to their
 * hits box once the host has them.
 */
#include "app/betcontroller.h"

#include "app/viewhost.h"
#include "core/bets/bet.h"
#include "core/rules/rules.h"
#include "core/text/notes.h"
#include "gui/bets/dantuoschemeview.h"
#include "gui/bets/dantuoview.h"
#include "gui/bets/fushischemeview.h"
#include "gui/bets/fushiview.h"
#include "gui/bets/qwdialogalldantuo.h"
#include "gui/bets/qwdialogallfushi.h"
#include "gui/bets/qwdialogdantuo.h"
#include "gui/bets/qwdialogfushi.h"
#include "gui/common/fault.h"
#include "gui/common/tablecells.h"

#include <QComboBox>
#include <QTableWidget>

namespace
{

// A dialog as the reckoners show theirs: modal, of a fixed size, gone once answered.
template <typename Dialog> std::unique_ptr<Dialog> fixedDialog(QWidget *parent)
{
    auto dialog = std::make_unique<Dialog>(parent);
    // Adds to the flags the dialog already has, and does so before exec(), since Qt hides a
    // visible widget when its window flags change.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    return dialog;
}

// Re-fills a banker-drag table for the banker hits its box shows. The box lives in the table,
// so the connection ends with the view's table.
template <typename View> void followBankerHits(View *view, QTableWidget *table)
{
    QObject::connect(view->bankerHitsBox(), &QComboBox::currentTextChanged, table,
                     [view, table](const QString &hits) {
                         // toInt() gives 0 for text that is not a whole number, empty text
                         // included, so the view can be asked for 0 hits. The refit comes after
                         // the refill so that it measures the new text.
                         view->showBankerHits(hits.toInt());
                         cells::fitToText(table);
                     });
}

}  // namespace

// Keeps only a reference, so the host must outlive the controller.
BetController::BetController(ViewHost &host, QObject *parent) : QObject(parent), host(host) {}

void BetController::showMultipleBet()
{
    auto dialog = fixedDialog<QWDialogFushi>(host.dialogParent());
    dialog->presetValues(4);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The answers are copied out before reset() destroys the dialog.
    const int playType = dialog->gameCount();
    const int covered = dialog->baoCount();
    dialog.reset();

    if (!accepted) {
        host.showInformation(QString::fromUtf8(lorvik::text::kMultipleBetCancelled));
        return;
    }
    const QString refusal = lorvik::faultText(lorvik::multipleBetRefusal(playType, covered));
    // An empty text means the bet is allowed; otherwise it is the message to show, and no bet is
    // built.
    if (!refusal.isEmpty()) {
        host.showInformation(refusal);
        return;
    }
    lorvik::Bet bet = lorvik::multipleBet(playType, covered);
    // Read before the bet is moved into the view, after which `bet` can no longer be relied on.
    const qint64 cost = bet.cost();
    host.showView(std::make_unique<FushiView>(host.resultTable(), std::move(bet)));
    warnIfOverLimit(cost);
}

void BetController::showMultipleScheme()
{
    auto dialog = fixedDialog<QWDialogAllFushi>(host.dialogParent());
    dialog->setNumberCount(10);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int covered = dialog->numberCount();
    dialog.reset();

    // Cancelling leaves quietly, unlike the single bets, which report it.
    if (accepted)
        host.showView(
            std::make_unique<FushiSchemeView>(host.resultTable(), lorvik::multipleScheme(covered)));
}

void BetController::showBankerDragBet()
{
    auto dialog = fixedDialog<QWDialogDantuo>(host.dialogParent());
    dialog->presetValues(4, 2, 3);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int playType = dialog->gameCount();
    const int bankers = dialog->danCount();
    const int drags = dialog->tuoCount();
    dialog.reset();

    if (!accepted) {
        host.showInformation(QString::fromUtf8(lorvik::text::kBankerDragBetCancelled));
        return;
    }
    const QString refusal =
        lorvik::faultText(lorvik::bankerDragBetRefusal(playType, bankers, drags));
    if (!refusal.isEmpty()) {
        host.showInformation(refusal);
        return;
    }
    lorvik::Bet bet = lorvik::bankerDragBet(playType, bankers, drags);
    const qint64 cost = bet.cost();
    auto view = std::make_unique<DantuoView>(host.resultTable(), std::move(bet));
    // Taken before the move, which leaves `view` null while the host owns the object.
    DantuoView *shown = view.get();
    host.showView(std::move(view));
    followBankerHits(shown, host.resultTable());
    warnIfOverLimit(cost);
}

void BetController::showBankerDragScheme()
{
    auto dialog = fixedDialog<QWDialogAllDantuo>(host.dialogParent());
    dialog->presetValues(10, 1);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int total = dialog->numberCount();
    const int bankers = dialog->danCount();
    dialog.reset();

    if (!accepted)
        return;
    const QString refusal = lorvik::faultText(lorvik::bankerDragSchemeRefusal(total, bankers));
    if (!refusal.isEmpty()) {
        host.showInformation(refusal);
        return;
    }
    auto view = std::make_unique<DantuoSchemeView>(host.resultTable(),
                                                   lorvik::bankerDragScheme(total, bankers));
    DantuoSchemeView *shown = view.get();
    host.showView(std::move(view));
    followBankerHits(shown, host.resultTable());
}

void BetController::warnIfOverLimit(qint64 cost)
{
    // A cost equal to the limit passes without a message. The callers have already shown the bet,
    // so this informs but does not block.
    if (cost > lorvik::kBetLimit)
        host.showInformation(QString::fromUtf8(lorvik::text::kOverBetLimit));
}
