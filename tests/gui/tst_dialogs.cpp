/*
 * Shows the dialogs of the program on their own and checks their layout and keyboard order. The
 * layout test enlarges the application font, creates a dialog by class name, then measures its
 * labels, spin boxes and buttons for room, for staying inside the dialog and for overlap. The
 * focus test presses Tab through the spin boxes and the two buttons until the focus is back at the
 * start. Both parent the dialog to the main window but own it through a unique_ptr, so it has to
 * go before that window does.
 */
#include "app/mainwindow.h"
#include "gui/bets/qwdialogalldantuo.h"
#include "gui/bets/qwdialogallfushi.h"
#include "gui/bets/qwdialogdantuo.h"
#include "gui/bets/qwdialogfushi.h"
#include "gui/note/qwdialognote.h"
#include "tests/gui/guitest.h"

#include <QtTest>

#include <memory>

namespace
{

// Test rows carry the class as text, which is turned into an object here. The caller owns the
// result, and an unknown name gives null, which both tests check before they go on.
QDialog *makeDialog(const QString &name, QWidget *parent)
{
    if (name == QLatin1String("QWDialogFushi"))
        return new QWDialogFushi(parent);
    if (name == QLatin1String("QWDialogDantuo"))
        return new QWDialogDantuo(parent);
    if (name == QLatin1String("QWDialogAllFushi"))
        return new QWDialogAllFushi(parent);
    if (name == QLatin1String("QWDialogAllDantuo"))
        return new QWDialogAllDantuo(parent);
    if (name == QLatin1String("QWDialogNote"))
        return new QWDialogNote(parent);
    return nullptr;
}

// Sets the application font while it lives.
class AppFontGuard
{
public:
    // The old font is saved in the initializer, before the body replaces it. Copying is ruled out
    // below because each copy would restore the font once more.
    explicit AppFontGuard(const QFont &font) : saved(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~AppFontGuard() { QApplication::setFont(saved); }
    AppFontGuard(const AppFontGuard &) = delete;
    AppFontGuard &operator=(const AppFontGuard &) = delete;

private:
    QFont saved;
};

// Brings widgets with different parents into one coordinate system, without which their rectangles
// couldn't be compared. The ancestor must really be a parent of the widget, directly or further
// up, as mapTo requires.
QRect rectIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

QString describe(const QWidget *widget, const QRect &rect)
{
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(widget->objectName())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The labels, spin boxes and buttons of a dialog: what a user reads and clicks.
QList<QWidget *> contentWidgets(const QWidget *dialog)
{
    QList<QWidget *> widgets;
    const auto children = dialog->findChildren<QWidget *>();
    // A spin box has an inner line edit, which is of none of these three types; the overlap test
    // thus never compares a box with its own part. isVisibleTo leaves out children that would stay
    // hidden even when the dialog shows.
    for (QWidget *child : children)
        if ((qobject_cast<QLabel *>(child) || qobject_cast<QSpinBox *>(child) ||
             qobject_cast<QPushButton *>(child)) &&
            child->isVisibleTo(dialog))
            widgets << child;
    return widgets;
}

// What the widget needs to show itself whole, or an empty text where it has room.
QString shortfall(const QWidget *widget)
{
    const QSize size = widget->size();
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label && label->wordWrap()) {
        // A wrapped label may be narrower than its hint, but then needs the height it wraps to.
        const int needed = label->heightForWidth(size.width());
        if (size.width() < label->minimumSizeHint().width() || size.height() < needed)
            return QStringLiteral("%1 is %2x%3, needs %4 high at that width")
                .arg(widget->objectName())
                .arg(size.width())
                .arg(size.height())
                .arg(needed);
        return QString();
    }
    // Everything but a wrapped label must get its full size hint in both directions, or its text
    // may be cut off.
    const QSize hint = widget->sizeHint();
    if (size.width() < hint.width() || size.height() < hint.height())
        return QStringLiteral("%1 is %2x%3, smaller than its hint %4x%5")
            .arg(widget->objectName())
            .arg(size.width())
            .arg(size.height())
            .arg(hint.width())
            .arg(hint.height());
    return QString();
}

}  // namespace

class TestDialogs : public GuiTest
{
    Q_OBJECT

private slots:
    void contentFitsAtLargeFont_data();
    void contentFitsAtLargeFont();
    void focusStartsOnFirstSpinBoxAndTabsToTheButtons_data();
    void focusStartsOnFirstSpinBoxAndTabsToTheButtons();
};

void TestDialogs::contentFitsAtLargeFont_data()
{
    QTest::addColumn<QString>("dialogClass");
    for (const char *name : {"QWDialogFushi", "QWDialogDantuo", "QWDialogAllFushi",
                             "QWDialogAllDantuo", "QWDialogNote"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDialogs::contentFitsAtLargeFont()
{
    QFETCH(QString, dialogClass);
    QFont large = QApplication::font();
    large.setPixelSize(20);
    // Set before the dialog is made, so that its hints and layout are worked out with the large
    // font. Being declared first, it is destroyed last, and the font is restored only after the
    // dialog is gone.
    AppFontGuard font(large);
    std::unique_ptr<QDialog> dialog(makeDialog(dialogClass, window));
    QVERIFY(dialog);
    dialog->show();
    // Sizes and positions are measured only once the window is exposed, when the layout has been
    // applied.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    const QList<QWidget *> content = contentWidgets(dialog.get());
    // Keeps the loops below from passing on an empty or nearly empty list.
    QVERIFY(content.size() >= 3);
    for (const QWidget *widget : content) {
        const QString missing = shortfall(widget);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    const QRect inside = dialog->rect();
    // Covers every visible child, nested ones and frames included, and not just the content
    // measured above.
    const auto children = dialog->findChildren<QWidget *>();
    for (const QWidget *child : children) {
        if (!child->isVisibleTo(dialog.get()))
            continue;
        const QRect rect = rectIn(child, dialog.get());
        QVERIFY2(inside.contains(rect),
                 qPrintable(describe(child, rect) + QStringLiteral(" sticks out of the dialog")));
    }

    // Nothing covers another: a covered button takes no clicks, a covered label is not read.
    for (int i = 0; i < content.size(); ++i)
        for (int j = i + 1; j < content.size(); ++j) {
            const QRect a = rectIn(content[i], dialog.get());
            const QRect b = rectIn(content[j], dialog.get());
            // Widgets that merely touch are fine: a QRect at x 0 of width 10 covers 0 to 9 and
            // doesn't intersect one that starts at 10.
            QVERIFY2(!a.intersects(b),
                     qPrintable(describe(content[i], a) + QStringLiteral(" overlaps ") +
                                describe(content[j], b)));
        }
}

void TestDialogs::focusStartsOnFirstSpinBoxAndTabsToTheButtons_data()
{
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QStringList>("spinBoxes");
    // The names are listed in the order in which Tab should reach them; the test appends the two
    // buttons itself.
    QTest::newRow("复式投注") << "QWDialogFushi"
                              << QStringList{"spinBoxGameCount", "spinBoxBaoCount"};
    QTest::newRow("胆拖投注") << "QWDialogDantuo"
                              << QStringList{"spinBoxGame", "spinBoxDanCount", "spinBoxTuoCount"};
    QTest::newRow("复式糖葫芦") << "QWDialogAllFushi" << QStringList{"spinBoxCount"};
    QTest::newRow("胆拖糖葫芦") << "QWDialogAllDantuo"
                                << QStringList{"spinBoxCount", "spinBoxDanCount"};
}

void TestDialogs::focusStartsOnFirstSpinBoxAndTabsToTheButtons()
{
    QFETCH(QString, dialogClass);
    QFETCH(QStringList, spinBoxes);
    std::unique_ptr<QDialog> dialog(makeDialog(dialogClass, window));
    QVERIFY(dialog);
    dialog->show();
    // focusWidget is null as long as no window of the application is active, so the dialog is
    // activated and waited for before the focus is read.
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    const QStringList chain = spinBoxes + QStringList{"btnOK", "btnCancel"};
    const auto focusName = [] {
        const QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    };
    // Also guards the loop below: without a focus widget the name is "(none)", and the test ends
    // here before a key is sent to null.
    QCOMPARE(focusName(), chain.first());
    // Round the whole chain and back to the start: nothing else takes the focus on the way.
    for (int step = 1; step <= chain.size(); ++step) {
        // The receiver is looked up again at each step because the previous Tab has moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The modulo closes the circle: with 2 spin boxes and 2 buttons, step 4 gives index 0, the
        // first spin box again.
        QCOMPARE(focusName(), chain[step % chain.size()]);
    }
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
