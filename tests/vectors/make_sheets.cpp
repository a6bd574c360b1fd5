// Writes tests/vectors/sheets.json: every case's input with the sheet the engine makes of it now.
// Run by scripts/make-vectors; the file is then what both faces are checked against.
#include "tests/vectors/cases.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{

using namespace lorvik;

// The name labels a case both in the written file and in the error message, the view tells
// vectors::sheetOfCase which sheet to lay out, and the input is parsed for that call but copied
// into the output as typed here.
struct Case {
    std::string name;
    std::string view;
    std::string input;  // JSON
};

// The same twenty numbers stand here as a JSON array, for the check cases, and in kDrawLine as
// two-digit text, for the history cases. Change both together, or the two groups of cases no
// longer describe one draw.
const char kDraw[] =
    "[1, 2, 3, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77]";
const char kDrawLine[] = "01 02 03 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77";

// Three of these ten numbers, 1, 2 and 3, are in kDraw, while the second draw of the dated history
// case, 1 to 20, holds all ten.
const std::string kMultiple =
    R"({"kind": "fushi", "playType": 6, "numbers": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})";
// kDraw holds both bankers and, of the other numbers, just the 3.
const std::string kBankerDrag =
    R"({"kind": "dantuo", "playType": 5, "bankers": [1, 2], "numbers": [3, 4, 5, 6, 7, 8]})";
// The tickets have three, five and two numbers, so the plan gives no single playType. Against
// kDraw they hit 3, 0 and 1.
const std::string kTickets =
    R"({"kind": "tickets", "tickets": [[1, 2, 3], [4, 5, 6, 7, 8], [1, 80]]})";
const std::string kSmallMultiple =
    R"({"kind": "fushi", "playType": 3, "numbers": [1, 2, 3, 4, 5]})";

// `count` draws from a small generator, newest first, issues from 2026001 and a day each from
// 2026-01-01, as {issue, date, numbers}.
std::string drawsJson(int count, long long seed)
{
    struct Made {
        std::string issue, date;
        std::vector<int> numbers;
    };
    // The table covers 120 days, so count must not exceed 120: index 119 is already 2026-04-30.
    static const int kMonthDays[] = {31, 28, 31, 30};
    std::vector<Made> made;
    for (int i = 0; i < count; ++i) {
        std::vector<bool> drawn(81);
        int size = 0;
        while (size < 20) {
            // After a step the seed is below 2147483647, so the next product fits a long long. A
            // seed of 0 would stay 0 and the loop would never collect twenty numbers. From 99 the
            // step gives 4778829, whose remainder by 80 is 29, so the first number drawn is 30.
            seed = seed * 48271 % 2147483647;
            const int n = 1 + int(seed % 80);
            // A repeated number adds nothing to the size, which is why the flag is read here
            // before the next line sets it.
            size += drawn[n] ? 0 : 1;
            drawn[n] = true;
        }
        // The day starts as the draw's index and loses whole months until it fits: index 39
        // becomes 39 - 31 = 8 in month 1, printed as 2026-02-09 once both are raised by one.
        int month = 0, day = i;
        while (day >= kMonthDays[month])
            day -= kMonthDays[month++];
        char date[32];  // room for any two ints, as the compiler reckons
        std::snprintf(date, sizeof date, "2026-%02d-%02d", month + 1, day + 1);
        Made draw{std::to_string(2026001 + i), date, {}};
        for (int n = 1; n <= 80; ++n)
            if (drawn[n])
                draw.numbers.push_back(n);
        made.push_back(draw);
    }
    std::string out = "[";
    // Draws are made oldest first, so a seed gives the same early draws whatever the count, and
    // this backward walk puts the newest first. The draw at index 0 is written last and so takes
    // no comma; a count of 0 gives "[]".
    for (int i = count - 1; i >= 0; --i) {
        out += "\n    {\"issue\": \"" + made[i].issue + "\", \"date\": \"" + made[i].date +
               "\", \"numbers\": [";
        for (size_t k = 0; k < made[i].numbers.size(); ++k)
            out += (k ? ", " : "") + std::to_string(made[i].numbers[k]);
        out += i ? "]}," : "]}";
    }
    return out + "]";
}

std::vector<Case> cases()
{
    const std::string draw = kDraw;
    const std::string line = kDrawLine;
    const std::string sixDraws = drawsJson(6, 12345);
    // Forty draws are more than the 30 one trend case asks for, so that case has to cut the list
    // while the other takes it whole.
    const std::string fortyDraws = drawsJson(40, 777);
    // These are issues 2026001 to 2026003, so the ledger entry for 2026003 has its draw and the
    // one for 2026004 is still waiting.
    const std::string threeDraws = drawsJson(3, 99);
    // In the raw strings of the history cases \n is a backslash and an n, which the JSON parser
    // turns into a line break. The seven tickets of the first verify case hold each of the 21
    // pairs of their seven numbers exactly once; the next case drops [3, 8, 12], which leaves 3-8,
    // 3-12 and 8-12 in no ticket. In the third, the drawn numbers 1, 2 and 7 lie together in no
    // ticket.
    return {
        {"选5复式8码", "multipleBet", R"({"playType": 5, "drags": 8})"},
        {"选10复式12码", "multipleBet", R"({"playType": 10, "drags": 12})"},
        {"选1复式3码", "multipleBet", R"({"playType": 1, "drags": 3})"},
        {"选5胆拖2胆6拖，胆中2个", "bankerDragBet",
         R"({"playType": 5, "bankers": 2, "drags": 6, "bankerHits": 2})"},
        {"选6胆拖1胆8拖，胆中0个", "bankerDragBet",
         R"({"playType": 6, "bankers": 1, "drags": 8, "bankerHits": 0})"},
        {"选10胆拖3胆10拖，胆中1个", "bankerDragBet",
         R"({"playType": 10, "bankers": 3, "drags": 10, "bankerHits": 1})"},
        {"复式糖葫芦10码", "multipleScheme", R"({"numbers": 10})"},
        {"复式糖葫芦15码", "multipleScheme", R"({"numbers": 15})"},
        {"胆拖糖葫芦12码2胆，胆中2个", "bankerDragScheme",
         R"({"numbers": 12, "bankers": 2, "bankerHits": 2})"},
        {"胆拖糖葫芦9码4胆，胆中3个", "bankerDragScheme",
         R"({"numbers": 9, "bankers": 4, "bankerHits": 3})"},
        {"中奖条件", "prizeRules", "{}"},
        {"中奖及其概率表", "prizeTable", "{}"},
        {"对奖：选6复式", "check", R"({"plan": )" + kMultiple + R"(, "draw": )" + draw + "}"},
        {"对奖：选5胆拖", "check", R"({"plan": )" + kBankerDrag + R"(, "draw": )" + draw + "}"},
        {"对奖：单式票", "check", R"({"plan": )" + kTickets + R"(, "draw": )" + draw + "}"},
        {"页面对奖：选6复式，各级", "checkPage",
         R"({"plan": )" + kMultiple + R"(, "draw": )" + draw + R"(, "part": 0})"},
        {"页面对奖：选6复式，合计", "checkPage",
         R"({"plan": )" + kMultiple + R"(, "draw": )" + draw + R"(, "part": 1})"},
        {"页面对奖：单式票，各级", "checkPage",
         R"({"plan": )" + kTickets + R"(, "draw": )" + draw + R"(, "part": 0})"},
        {"页面对奖：单式票，合计", "checkPage",
         R"({"plan": )" + kTickets + R"(, "draw": )" + draw + R"(, "part": 1})"},
        {"单式票列表：选5胆拖", "tickets",
         R"({"plan": )" + kBankerDrag + R"(, "mostRows": 100000})"},
        {"单式票列表：单式票", "tickets", R"({"plan": )" + kTickets + R"(, "mostRows": 100000})"},
        {"单式票第一页：选6复式", "ticketPage", R"({"plan": )" + kMultiple + R"(, "from": 0})"},
        {"历史对奖：有日期", "history",
         R"({"plan": )" + kMultiple + R"(, "text": "2026001 2026-01-01 )" + line +
             R"(\n2026002 2026-01-02 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20\n"})"},
        {"历史对奖：无日期", "history",
         R"({"plan": )" + kTickets + R"(, "text": "2026003 )" + line +
             R"(\n2026004 04 05 06 07 08 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35\n2026005 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60\n"})"},
        {"分析：选6复式，5期", "analysis", R"({"plan": )" + kMultiple + R"(, "draws": 5})"},
        {"分析：选5胆拖，10期", "analysis", R"({"plan": )" + kBankerDrag + R"(, "draws": 10})"},
        {"分析：单式票，1期", "analysis", R"({"plan": )" + kTickets + R"(, "draws": 1})"},
        {"分析：选3复式5码，100期", "analysis",
         R"({"plan": )" + kSmallMultiple + R"(, "draws": 100})"},
        {"缩水：选3 7码 中2保2", "wheel",
         R"({"playType": 3, "numbers": [1, 2, 3, 4, 5, 6, 7], "ifDrawn": 2, "hits": 2})"},
        {"缩水：选4 8码 中3保3", "wheel",
         R"({"playType": 4, "numbers": [11, 12, 13, 14, 15, 16, 17, 18], "ifDrawn": 3, "hits": 3})"},
        {"验证：七注保中2", "verify",
         R"({"tickets": [[3, 8, 12], [3, 21, 33], [3, 47, 56], [8, 21, 47], [8, 33, 56], [12, 21, 56], [12, 33, 47]], "ifDrawn": 2, "hits": 2})"},
        {"验证：缺一注", "verify",
         R"({"tickets": [[3, 21, 33], [3, 47, 56], [8, 21, 47], [8, 33, 56], [12, 21, 56], [12, 33, 47]], "ifDrawn": 2, "hits": 2})"},
        {"验证：三注不保中3", "verify",
         R"({"tickets": [[1, 2, 3, 4], [5, 6, 7, 8], [1, 2, 5, 6]], "ifDrawn": 3, "hits": 3})"},
        {"条件过滤：和值与奇偶", "filterCost",
         R"({"playType": 5, "numbers": [3, 7, 11, 18, 22, 29, 34, 41, 47, 56, 63, 72], "filter": {"sum": [120, 200], "odd": [2, 3]}, "conditions": false})"},
        {"条件过滤：和值与奇偶，附条件", "filterCost",
         R"({"playType": 5, "numbers": [3, 7, 11, 18, 22, 29, 34, 41, 47, 56, 63, 72], "filter": {"sum": [120, 200], "odd": [2, 3]}, "conditions": true})"},
        {"条件过滤：大号", "filterCost",
         R"({"playType": 3, "numbers": [1, 2, 3, 4, 5, 41, 42, 43, 44, 45], "filter": {"big": [1, 2]}, "conditions": false})"},
        {"开奖历史：6期", "draws", R"({"draws": )" + sixDraws + "}"},
        {"开奖历史：空", "draws", R"({"draws": []})"},
        {"号码走势：最近30期", "trend", R"({"draws": )" + fortyDraws + R"(, "last": 30})"},
        {"号码走势：全部40期", "trend", R"({"draws": )" + fortyDraws + R"(, "last": 0})"},
        {"成绩单：一期已开奖，一期等待", "ledger",
         R"({"draws": )" + threeDraws + R"(, "entries": [{"issue": "2026003", "plan": )" +
             kSmallMultiple + R"(}, {"issue": "2026004", "plan": )" + kMultiple + "}]}"},
        {"成绩单：空", "ledger", R"({"draws": [], "entries": []})"},
    };
}

}  // namespace

int main(int argc, char **argv)
{
    std::string out =
        "{\n  \"about\": \"Every view's sheet as the engine lays it out for an input, which the "
        "desktop's tables and the page's must show alike. Written by scripts/make-vectors.\",\n"
        "  \"cases\": [";
    bool first = true;
    for (const Case &c : cases()) {
        // Parsing comes before the input is spliced in, so malformed text ends the run with the
        // case named and cannot break the output's JSON.
        const auto input = json::parse(c.input);
        if (!input) {
            std::cerr << c.name << ": the input is no JSON\n";
            return 1;
        }
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\"name\": " + vectors::quoted(c.name) +
               ", \"view\": " + vectors::quoted(c.view) + ",\n     \"input\": " + c.input +
               ",\n     \"sheet\": " +
               vectors::sheetJson(vectors::sheetOfCase(c.view, *input), "     ") + "}";
    }
    out += "\n  ]\n}\n";
    if (argc < 2) {
        std::cout << out;
        return 0;
    }
    // The file is opened only after every case has been laid out, so a bad input leaves an earlier
    // file untouched. Binary mode keeps the line ends as they are on every platform.
    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    // A failed open also leaves the stream failed, so the write does nothing and the exit status
    // is 1.
    return file ? 0 : 1;
}
