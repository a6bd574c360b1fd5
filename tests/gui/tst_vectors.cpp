// The shared sheet vectors on the desktop: each view, built from a case's input, fills its table
// with the texts of the case's sheet (the title across row 0, then each section's heads and
// rows), and says its status lines. The engine's suite checks the same file against the engine.
#include "gui/analysis/analysisview.h"
#include "gui/bets/dantuoschemeview.h"
#include "gui/bets/dantuoview.h"
#include "gui/bets/fushischemeview.h"
#include "gui/bets/fushiview.h"
#include "gui/draws/drawviews.h"
#include "gui/filter/filterview.h"
#include "gui/rules/prizeruleview.h"
#include "gui/slip/slipviews.h"
#include "gui/wheel/verifyview.h"
#include "gui/wheel/wheelview.h"
#include "tests/vectors/cases.h"

#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <set>
#include <utility>

namespace
{

using namespace lorvik;
namespace vectors = lorvik::vectors;

// The file is read on the first call and kept for the whole run, so the reference stays valid. If
// it cannot be opened the text is empty, and the count check in the test's data function reports
// it.
const std::string &sheetsText()
{
    static const std::string text = [] {
        QFile file(QStringLiteral(LORVIK_SHEETS));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }();
    return text;
}

// The cases a desktop view shows, by name: their view and input.
struct Case {
    // The key viewOf branches on to choose the view class.
    std::string view;
    // Kept as raw JSON, because each view reads its input with a different helper from the vectors
    // namespace.
    json::Value input;
    // The expected title, sections and status texts, decoded only when the test runs.
    json::Value sheet;
};

// Parses the text anew on each call and keeps the order of the file. The test relies on that
// order: the data function hands out an index, and the test looks it up in a second list.
std::vector<std::pair<std::string, Case>> desktopCases()
{
    // Views with no branch in viewOf. Without this filter their cases would fail for want of a
    // view.
    static const std::set<std::string> pageOnly{"checkPage", "ticketPage", "prizeTable"};
    std::vector<std::pair<std::string, Case>> out;
    const auto file = json::parse(sheetsText());
    if (!file)
        return out;
    json::forEachElement(vectors::member(*file, "cases"), [&](const json::Value &c) {
        const std::string view = json::string(vectors::member(c, "view"));
        if (!pageOnly.count(view))
            out.push_back({json::string(vectors::member(c, "name")),
                           {view, vectors::member(c, "input"), vectors::member(c, "sheet")}});
        return true;
    });
    return out;
}

// Turns a number of draws into its position among the four choices of TrendView. A value that
// matches none of them gives 3, the last position.
int choiceOf(int last)
{
    for (int i = 0; i < 4; ++i)
        if (TrendView::kChoices[i] == last)
            return i;
    return 3;
}

// What a view needs kept alive while it builds: the draws 开奖历史 lists by reference.
struct Built {
    // Stays null when viewOf does not know the view's name.
    std::unique_ptr<ResultView> view;
    std::vector<StoredDraw> draws;
};

// The desktop's view of the case, over `table`.
Built viewOf(QTableWidget *table, const Case &c)
{
    // Each branch decodes the input with the helper that fits its view and only constructs the
    // view. The table is filled later, when the test calls build().
    const json::Value &in = c.input;
    Built built;
    if (c.view == "multipleBet") {
        built.view = std::make_unique<FushiView>(table, vectors::betOf(in));
    } else if (c.view == "bankerDragBet") {
        built.view = std::make_unique<DantuoView>(table, vectors::betOf(in));
    } else if (c.view == "multipleScheme") {
        built.view = std::make_unique<FushiSchemeView>(table, vectors::schemeOf(in));
    } else if (c.view == "bankerDragScheme") {
        built.view = std::make_unique<DantuoSchemeView>(table, vectors::schemeOf(in));
    } else if (c.view == "prizeRules") {
        built.view = std::make_unique<PrizeRuleView>(table);
    } else if (c.view == "check") {
        built.view =
            std::make_unique<CheckView>(table, vectors::planOf(vectors::member(in, "plan")),
                                        vectors::setOf(vectors::member(in, "draw")));
    } else if (c.view == "tickets") {
        built.view =
            std::make_unique<TicketListView>(table, vectors::planOf(vectors::member(in, "plan")));
    } else if (c.view == "history") {
        const vectors::HistoryCase h = vectors::historyOf(in);
        built.view = std::make_unique<HistoryView>(table, h.plan, h.rows, h.drawsRead);
    } else if (c.view == "analysis") {
        const vectors::AnalysisCase a = vectors::analysisOf(in);
        built.view = std::make_unique<AnalysisView>(table, a.plan, a.analysis, a.outlook);
    } else if (c.view == "wheel") {
        const vectors::WheelCase w = vectors::wheelOf(in);
        built.view = std::make_unique<WheelView>(table, w.plan, w.wheel, w.analysis);
    } else if (c.view == "verify") {
        const vectors::VerifyCase v = vectors::verifyOf(in);
        // The view takes the number of tickets, not the tickets themselves, along with the
        // verdict.
        built.view = std::make_unique<VerifyView>(table, std::int64_t(v.tickets.size()), v.verdict);
    } else if (c.view == "filterCost") {
        const vectors::FilterCase f = vectors::filterOf(in);
        built.view = std::make_unique<FilterView>(table, f.multiple,
                                                  QString::fromStdString(f.conditions), f.cost);
    } else if (c.view == "draws") {
        // Stored in the result rather than in a local, because the view still reads these draws in
        // build(), after this function has returned.
        built.draws = vectors::storedDrawsOf(in);
        built.view = std::make_unique<DrawsView>(table, built.draws);
    } else if (c.view == "trend") {
        // The callback does nothing, since the test never picks another number of draws.
        built.view = std::make_unique<TrendView>(
            table, vectors::trendOf(in), choiceOf(vectors::integer(vectors::member(in, "last"))),
            [](int) {});
    } else if (c.view == "ledger") {
        // Three parallel lists: entry i of each belongs to the same ledger row, so they must be
        // filled together.
        std::vector<LedgerLine> lines;
        QStringList names, bought;
        for (const LedgerRow &row : vectors::ledgerOf(in)) {
            lines.push_back(row.line);
            names << QString::fromStdString(row.plan);
            bought << QString::fromStdString(row.bought);
        }
        built.view = std::make_unique<LedgerView>(table, lines, names, bought);
    }
    return built;
}

// The texts of the table's rows as the renderer left them: a cell a span covers is left out, an
// empty cell is "", and the empty cells past a row's `widths` are dropped.
QVector<QStringList> tableRows(const QTableWidget &table, const QVector<int> &widths)
{
    // Going row by row from the top left, the cell that owns a span is met before the cells under
    // it. With a span of three columns at (0, 0), cells (0, 1) and (0, 2) are marked and their own
    // spans are never asked for.
    std::set<std::pair<int, int>> covered;
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            if (!covered.count({r, c}))
                for (int dr = 0; dr < table.rowSpan(r, c); ++dr)
                    for (int dc = 0; dc < table.columnSpan(r, c); ++dc)
                        if (dr || dc)
                            covered.insert({r + dr, c + dc});
    QVector<QStringList> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < table.columnCount(); ++c)
            if (!covered.count({r, c}))
                texts << (table.item(r, c) ? table.item(r, c)->text() : QString());
        // A row beyond those expected gets width 0, so all its trailing empty cells go.
        const int width = r < widths.size() ? widths[r] : 0;
        // Takes off padding only. With width 2, "a", "b", "", "" becomes "a", "b", while "a", ""
        // keeps its expected empty cell. A text past the width stops the trimming and so makes the
        // comparison fail.
        while (texts.size() > width && texts.back().isEmpty())
            texts.removeLast();
        rows << texts;
    }
    return rows;
}

// The sheet's rows as the desktop shows them: a chooser's cell is left empty for its widget.
QVector<QStringList> shownRows(const Sheet &sheet, QVector<QPair<int, QString>> &choosers)
{
    // The title takes row 0, so the row numbers recorded in `choosers` are the table's own.
    QVector<QStringList> rows{{QString::fromStdString(sheet.title)}};
    const auto add = [&](const SheetRow &row) {
        QStringList texts;
        for (const SheetCell &cell : row) {
            // The row is appended only after its cells are read, so rows.size() is already the
            // index it will get: 1 for a chooser in the first row below the title.
            if (cell.role == CellRole::Chooser)
                choosers.append({rows.size(), QString::fromStdString(cell.text)});
            texts << (cell.role == CellRole::Chooser ? QString()
                                                     : QString::fromStdString(cell.text));
        }
        rows << texts;
    };
    for (const SheetSection &section : sheet.sections) {
        // A section without heads takes no row for them, which moves its rows up by one.
        if (!section.heads.empty())
            add(section.heads);
        for (const SheetRow &row : section.rows)
            add(row);
    }
    return rows;
}

// The text the chooser on row `row` shows, if there is one.
QString chooserText(const QTableWidget &table, int row)
{
    // Cells without a widget give null from the cast and are skipped, so the first combo box from
    // the left decides.
    for (int c = 0; c < table.columnCount(); ++c)
        if (auto *combo = qobject_cast<QComboBox *>(table.cellWidget(row, c)))
            return combo->currentText();
    return QString();
}

}  // namespace

class TestVectors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two functions by the _data suffix: this one makes the rows, and the other
    // runs once for each.
    void eachDesktopViewShowsItsSheet_data();
    void eachDesktopViewShowsItsSheet();
};

void TestVectors::eachDesktopViewShowsItsSheet_data()
{
    // A row carries only an index, because a column's type has to be known to Qt's meta-type
    // system, which Case is not.
    QTest::addColumn<int>("index");
    const auto cases = desktopCases();
    // Stops a missing or cut-off file from passing unnoticed with few rows or none.
    QVERIFY2(cases.size() >= 30, "tests/vectors/sheets.json is missing or short");
    for (size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].first.c_str()) << int(i);
}

void TestVectors::eachDesktopViewShowsItsSheet()
{
    QFETCH(int, index);
    // Copied, because the list it comes from is a temporary that is gone at the end of this
    // statement.
    const Case c = desktopCases()[size_t(index)].second;
    const Sheet sheet = vectors::sheetFromJson(c.sheet);
    // Declared before the view that points to it, so it is destroyed after the view.
    QTableWidget table;
    Built built = viewOf(&table, c);
    // Fails with the view's name when a case in the file has no branch in viewOf.
    QVERIFY2(built.view, c.view.c_str());
    const StatusTexts status = built.view->build();
    // The banker hits the case asks for, chosen as the player would.
    const int bankerHits = vectors::integer(vectors::member(c.input, "bankerHits"));
    // Only the two banker-drag views have this choice. It is made after build() and before the
    // table is read, so the rows compared below are those for the case's banker hits.
    if (auto *bet = dynamic_cast<DantuoView *>(built.view.get())) {
        bet->bankerHitsBox()->setCurrentText(QString::number(bankerHits));
        bet->showBankerHits(bankerHits);
    } else if (auto *scheme = dynamic_cast<DantuoSchemeView *>(built.view.get())) {
        scheme->bankerHitsBox()->setCurrentText(QString::number(bankerHits));
        scheme->showBankerHits(bankerHits);
    }

    QCOMPARE(status.first, QString::fromStdString(sheet.status.first));
    QCOMPARE(status.second, QString::fromStdString(sheet.status.second));
    QCOMPARE(status.third, QString::fromStdString(sheet.status.third));
    QVector<QPair<int, QString>> choosers;
    const QVector<QStringList> expected = shownRows(sheet, choosers);
    // The expected lengths tell tableRows which trailing empty cells belong to the sheet and which
    // are the table's padding.
    QVector<int> widths;
    for (const QStringList &row : expected)
        widths << row.size();
    const QVector<QStringList> shown = tableRows(table, widths);
    // Equal row counts are settled first, so expected[r] below stays in range.
    QCOMPARE(shown.size(), expected.size());
    for (int r = 0; r < shown.size(); ++r)
        QVERIFY2(shown[r] == expected[r], qPrintable(QStringLiteral("row %1: %2 | expected %3")
                                                         .arg(r)
                                                         .arg(shown[r].join(QLatin1Char('|')),
                                                              expected[r].join(QLatin1Char('|')))));
    // A chooser holding the banker hits shows them; 走势's shows its own choice of draws.
    for (const auto &[row, text] : choosers)
        if (!text.isEmpty())
            QCOMPARE(chooserText(table, row), text);
}

QTEST_MAIN(TestVectors)
#include "tst_vectors.moc"
