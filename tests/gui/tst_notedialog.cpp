/*
 * Checks the note dialog in two ways: opened by its action over a filled main window, and built
 * directly to click its link. In the first, the answerer's callback copies what it finds into
 * locals while the dialog is open and then presses OK; the comparisons follow once the dialog is
 * closed. In the second, a recorder stands in for the desktop's handler of the link's scheme, so
 * no browser starts.
 */
#include "app/mainwindow.h"
#include "gui/note/qwdialognote.h"
#include "tests/gui/guitest.h"
#include "version.h"

#include <QDesktopServices>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace
{

const QString kDescription = QStringLiteral("Lorvik是一种基诺型的游戏，\n"
                                            "是一种流行的大众数字游戏。游戏时，\n"
                                            "从01-80个数字中任选1-10个数字组成一注。\n"
                                            "开奖时，随机摇出20个数字作为开奖号码。\n"
                                            "根据选中号码的个数获得不同等级的奖金。\n"
                                            "通常选中数字越多，奖金越高");

// The address a rich-text label links to, read the way the label itself parses it.
QString linkTarget(const QString &richText)
{
    // Walks the blocks and their fragments in order and returns the first link's address, or an
    // empty string when the text has no link.
    QTextDocument document;
    document.setHtml(richText);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                return it.fragment().charFormat().anchorHref();
    return QString();
}

}  // namespace

// Records the addresses the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Named as a string in setUrlHandler, so the compiler does not notice a change of name; it
    // must stay a slot taking one QUrl.
    void open(const QUrl &url) { opened << url; }
};

class TestNoteDialog : public GuiTest
{
    Q_OBJECT

private slots:
    void opensWithTheDescriptionLinkAndLogo();
    void linkIsOpenedByTheDesktop();
    void roundPixmapOfNullIsNull();
};

void TestNoteDialog::opensWithTheDescriptionLinkAndLogo()
{
    // Gives the table and both status labels a content that the dialog must leave alone; the last
    // comparisons look for it.
    trigger("actTab_PrizeRuler");
    emit table->cellEntered(8, 11);

    QString title, description, linkText, version;
    QSize size;
    bool opensLinks = false, scaled = false, buttonUncovered = false;
    QImage logo;
    ModalAnswerer answerer([&](QWidget *dialog) {
        FIND_CHILD(descriptionLabel, QLabel, dialog, "label");
        FIND_CHILD(linkLabel, QLabel, dialog, "label_3");
        FIND_CHILD(versionLabel, QLabel, dialog, "label_5");
        FIND_CHILD(logoLabel, QLabel, dialog, "label_6");
        FIND_CHILD(ok, QPushButton, dialog, "okButton");
        title = dialog->windowTitle();
        size = dialog->size();
        description = descriptionLabel->text();
        linkText = linkLabel->text();
        opensLinks = linkLabel->openExternalLinks();
        version = versionLabel->text();
        scaled = logoLabel->hasScaledContents();
        logo = logoLabel->pixmap(Qt::ReturnByValue).toImage();
        // A point inside the button, 4 pixels from its left edge and 2 above its bottom. childAt
        // gives the topmost child there, so a label lying over the button would be found instead.
        buttonUncovered = dialog->childAt(ok->geometry().bottomLeft() + QPoint(4, -2)) == ok;
        // Pressed last, because it closes the dialog that everything above reads from.
        ok->click();
    });
    trigger("actNote");

    QVERIFY(answerer.answered());
    QCOMPARE(title, QStringLiteral("说明"));
    QCOMPARE(size, QSize(342, 327));
    QCOMPARE(description, kDescription);
    QVERIFY(opensLinks);
    QVERIFY2(buttonUncovered, "the description label must not take the OK button's clicks");
    QVERIFY(linkText.startsWith(QStringLiteral(
        "<style> a {text-decoration: none} </style><a style='color: green;'  href = ")));
    QVERIFY(linkText.endsWith(QStringLiteral(">Quintora </a>")));
    QCOMPARE(linkTarget(linkText), QStringLiteral("https://www.quintora.example"));
    QVERIFY(version.contains(QStringLiteral(LORVIK_VERSION)));

    QVERIFY(scaled);
    // 70 x 70 in the window's pixels; on a dense screen drawn from the sharper bitmap, with as
    // many device pixels more.
    const int density = qRound(qApp->devicePixelRatio());
    // The ratio is stored in the picture itself: at density 2 the logo has 140 x 140 device pixels
    // and still covers 70 x 70.
    QCOMPARE(qRound(logo.devicePixelRatio()), density);
    QCOMPARE(logo.size(), QSize(70, 70) * density);
    // For a circle of radius 35, two opposite corners lie about 49 pixels from the centre and must
    // be clear. The centre and the point 32 pixels above it must be opaque, so a circle drawn too
    // small fails too.
    QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(logo.pixel(69 * density, 69 * density)), 0);
    QCOMPARE(qAlpha(logo.pixel(35 * density, 35 * density)), 255);
    QCOMPARE(qAlpha(logo.pixel(35 * density, 3 * density)), 255);

    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(cellText(table, 3, 1), QStringLiteral("浮动"));
    QCOMPARE(labelText(1), QStringLiteral("选五中5"));
    QCOMPARE(labelText(2), QStringLiteral("中奖奖金：1000"));
}

void TestNoteDialog::linkIsOpenedByTheDesktop()
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QWDialogNote dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    FIND_CHILD(link, QLabel, &dialog, "label_3");
    // Ten pixels in at half height lies on the link's text.
    const QPoint onText(10, link->height() / 2);
    QTest::mouseMove(link, onText);
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, onText);
    // The handler is set for the whole process and the recorder is a local, so it is removed
    // before the comparison, which returns at once on failure.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.quintora.example"))});
}

void TestNoteDialog::roundPixmapOfNullIsNull()
{
    // A null picture has no size to round and must come back null. The second picture's pixels are
    // never set, so only its size is compared; 8 is half of its 16.
    QVERIFY(QWDialogNote::roundPixmap(QPixmap(), 35).isNull());
    QCOMPARE(QWDialogNote::roundPixmap(QPixmap(16, 16), 8).size(), QSize(16, 16));
}

QTEST_MAIN(TestNoteDialog)
#include "tst_notedialog.moc"
