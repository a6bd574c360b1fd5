// The shared sheet vectors: each case's sheet, as tests/vectors/sheets.json keeps it, is what the
// engine lays out for its input now. Both faces are checked against the same file.
#include "tests/vectors/cases.h"

#include <doctest.h>

#include <map>
#include <string>

extern const char *const kSheetsJson;

namespace
{

using namespace lorvik;

// The parts of a sheet the vectors keep: texts, spans, choosers and the three status lines.
void checkSameSheet(const Sheet &actual, const Sheet &expected)
{
    CHECK(actual.title == expected.title);
    CHECK(actual.status.first == expected.status.first);
    CHECK(actual.status.second == expected.status.second);
    CHECK(actual.status.third == expected.status.third);
    REQUIRE(actual.sections.size() == expected.sections.size());
    for (size_t s = 0; s < actual.sections.size(); ++s) {
        const SheetSection &a = actual.sections[s];
        const SheetSection &e = expected.sections[s];
        CAPTURE(s);
        CHECK(textsOf(a.heads) == textsOf(e.heads));
        REQUIRE(a.rows.size() == e.rows.size());
        for (size_t r = 0; r < a.rows.size(); ++r) {
            CAPTURE(r);
            CHECK(textsOf(a.rows[r]) == textsOf(e.rows[r]));
            for (size_t c = 0; c < a.rows[r].size() && c < e.rows[r].size(); ++c) {
                CHECK(a.rows[r][c].span == e.rows[r][c].span);
                CHECK(a.rows[r][c].rowSpan == e.rows[r][c].rowSpan);
                CHECK((a.rows[r][c].role == CellRole::Chooser) ==
                      (e.rows[r][c].role == CellRole::Chooser));
            }
        }
    }
}

}  // namespace

TEST_CASE("the shared sheet vectors are what the engine lays out now")
{
    const auto file = json::parse(kSheetsJson);
    REQUIRE(file);
    std::map<std::string, int> byView;
    json::forEachElement(vectors::member(*file, "cases"), [&](const json::Value &c) {
        const std::string view = json::string(vectors::member(c, "view"));
        const std::string name = json::string(vectors::member(c, "name"));
        CAPTURE(name);
        ++byView[view];
        checkSameSheet(vectors::sheetOfCase(view, vectors::member(c, "input")),
                       vectors::sheetFromJson(vectors::member(c, "sheet")));
        return true;
    });
    // Every view has its cases.
    for (const char *view :
         {"multipleBet", "bankerDragBet", "multipleScheme", "bankerDragScheme", "prizeRules",
          "prizeTable", "check", "checkPage", "tickets", "ticketPage", "history", "analysis",
          "wheel", "verify", "filterCost", "draws", "trend", "ledger"}) {
        CAPTURE(view);
        CHECK(byView[view] > 0);
    }
}
