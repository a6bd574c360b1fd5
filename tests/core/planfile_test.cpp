/*
 * Checks that plans, ticket lists and draw histories survive being written, read, refused and
 * cancelled, and that a plan checked against past draws earns the right prizes. Helpers build
 * plans, draws and file texts from fixed random seeds, re-encode them as UTF-16, GB18030 or broken
 * bytes, and turn faults into text, so that a check compares the whole message a user would see.
 * Bytes go into a reader, and the result is held against the text, the tickets or an independent
 * slower calculation it came from. Recorder stands in for a user watching progress or cancelling.
 * Expected results are spelled out in tables or recomputed inside the test, so a change of
 * wording, limit or order in the readers has to be matched here.
 */
#include "core/files/history.h"
#include "core/files/historycheck.h"
#include "core/files/json.h"
#include "core/files/planfile.h"
#include "core/files/planjson.h"
#include "core/files/ticketlist.h"
#include "core/plan/parse.h"
#include "core/random/random.h"
#include "core/text/utf8.h"

#include "doctest.h"
#include "plans.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace lorvik;
using namespace reference;

namespace
{

// Comparing the message rather than the code also pins the line numbers and quoted fields inside
// it. The tests take an empty text to mean that there was no fault.
std::string faultText(const Fault &fault)
{
    return text::fault(fault);
}

// Records what it hears and asks to stop after `stopAfter` reports (never when negative).
class Recorder : public Progress
{
public:
    // The default of -1 makes a pure listener. Zero asks for the stop before anything has been
    // reported, and 1 asks for it once the first report has arrived.
    explicit Recorder(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void report(long long done, long long total) override { reports.push_back({done, total}); }
    // The answer depends on the number of reports alone, so where a cancel lands follows from how
    // often the tested code reports, not from time. The sign is tested first because a negative
    // limit would otherwise count as already reached.
    bool cancelled() const override { return stopAfter_ >= 0 && int(reports.size()) >= stopAfter_; }

    // Pairs of done and total in the order they arrived.
    std::vector<std::pair<long long, long long>> reports;

private:
    int stopAfter_;
};

// Going through NumberSet gives the spelling the program itself uses for a ticket: ascending, two
// digits each, parted by blanks. Tests that need another separator replace those blanks.
std::string drawLine(const std::vector<int> &numbers)
{
    return text::numbers(NumberSet::of(numbers));
}

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    // The search resumes behind the text just put in, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty: an empty one is found at
    // each position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The code points of UTF-8 text, read the long way.
std::vector<char32_t> codePoints(const std::string &utf8)
{
    // Kept apart from the program's own UTF-8 code so that the UTF-16 tests do not check that code
    // against itself. The input must be well formed, as continuation bytes are taken without a
    // look.
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length: below 0xE0 means two bytes, below 0xF0 three. The
        // mask on the next line keeps its payload bits, 0x7F >> 3 = 0x0F for three bytes. For 期,
        // E6 9C 9F, that gives 6, then 6 << 6 | 0x1C = 0x19C, then 0x19C << 6 | 0x1F = 0x671F.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = point << 6 | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        points.push_back(point);
        i += std::size_t(length);
    }
    return points;
}

// The text in UTF-16 with its byte order mark.
std::string utf16(const std::string &utf8, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Appends one 16-bit unit. The value must fit in 16 bits, which is why larger code points are
    // split before they get here.
    const auto unit = [&](char32_t u) {
        const char high = char(u >> 8), low = char(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (const char32_t c : codePoints(utf8)) {
        if (c < 0x10000) {
            unit(c);
        } else {
            // A code point from 0x10000 up becomes a surrogate pair, the upper ten bits first.
            // U+1F3B2 less 0x10000 is 0xF3B2, whose upper bits 0x3C give 0xD83C and whose lower
            // bits 0x3B2 give 0xDFB2.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

// The Chinese characters of the history fixtures in GB18030, as a Chinese spreadsheet program
// writes them, and a decoder that knows just these.
const std::vector<std::pair<std::string, std::string>> kGb18030 = {
    {"期", "\xC6\xDA"}, {"号", "\xBA\xC5"}, {"开", "\xBF\xAA"},
    {"奖", "\xBD\xB1"}, {"日", "\xC8\xD5"}, {"码", "\xC2\xEB"},
    {"第", "\xB5\xDA"}, {"年", "\xC4\xEA"}, {"月", "\xD4\xC2"}};

// ASCII is the same in both encodings and passes through. A Chinese character outside the table
// would stay in UTF-8 and spoil the fixture, so texts given here must keep to the table. The
// rounds cannot disturb each other, since no GB18030 byte in the table equals a lead byte of its
// UTF-8 characters.
std::string gb18030(std::string utf8)
{
    for (const auto &[character, bytes] : kGb18030)
        utf8 = replaced(utf8, character, bytes);
    return utf8;
}

// Walks the bytes, taking one below 0x80 as ASCII and otherwise two as a table entry. An unknown
// pair gives no text at all rather than a partial one, which tells the caller that the encoding
// was not this one.
std::optional<std::string> decodeGb18030(std::string_view bytes)
{
    std::string utf8;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            utf8 += bytes[i++];
            continue;
        }
        // At the end of the input substr gives a single byte, which equals no two-byte entry, so a
        // high byte left alone is refused like an unknown pair.
        const auto known = std::find_if(kGb18030.begin(), kGb18030.end(), [&](const auto &pair) {
            return bytes.substr(i, 2) == pair.second;
        });
        if (known == kGb18030.end())
            return std::nullopt;
        utf8 += known->first;
        i += 2;
    }
    return utf8;
}

// Every byte above ASCII taken as the Latin-1 letter: any bytes read as some text.
std::optional<std::string> decodeLatin1(std::string_view bytes)
{
    std::string utf8;
    // A Latin-1 byte is its own code point, so this decoder has no failing input. The cast to
    // unsigned keeps bytes from 0x80 up from turning negative on the way.
    for (const char c : bytes)
        text::appendUtf8(utf8, static_cast<unsigned char>(c));
    return utf8;
}

// Puts the fault, the draws and the refused lines into one text, so two reads are compared with a
// single check and a mismatch shows which line differs. Dates are not part of it.
std::string dump(const HistoryRead &read)
{
    std::string lines = faultText(read.fault);
    for (const Draw &draw : read.draws)
        lines += '\n' + draw.id + ':' + text::numbers(draw.numbers);
    for (const RejectedLine &rejected : read.rejected)
        lines += '\n' + std::to_string(rejected.line) + ':' + faultText(rejected.reason);
    return lines;
}

// With play type 0 each ticket draws its own size from 1 to 10, which mixes all ten play types in
// one list. A positive play type gives that size to all tickets. Repeated tickets may occur and
// are kept.
Plan randomList(Random &random, int count, int playType = 0)
{
    Plan plan = ticketListOf({});
    for (int i = 0; i < count; ++i)
        plan.tickets.push_back(
            randomNumbers(random, playType > 0 ? playType : 1 + int(random.below(10))));
    return plan;
}

// The ids are the positions from 0, so a test can tell that a row belongs to its draw.
std::vector<Draw> randomDraws(Random &random, int count)
{
    std::vector<Draw> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back({std::to_string(i), randomDraw(random)});
    return draws;
}

}  // namespace

TEST_CASE("a plan file reads back as the plan, byte for byte as foretold")
{
    Random random(5);
    // Starts as a plain ticket list and gains the play type, the numbers and the promise below,
    // which set a reduced plan apart from a list in its file.
    Plan reduced = ticketListOf({{1, 2, 3}, {1, 4, 5}, {2, 4, 6}, {3, 5, 6}});
    reduced.playType = 3;  // 选3 over 01 .. 06, 中3保2
    reduced.numbers = NumberSet::of(range(1, 6));
    reduced.promise = {3, 2};
    // The incomplete fushi has two numbers for a play type of 8: such a plan can still be saved
    // and loaded, although it yields no tickets. The ticket list repeats {1} to show that
    // duplicates and their order survive, and the 2000 tickets push the foretold size beyond a
    // text one could count by eye.
    const std::pair<const char *, Plan> cases[] = {
        {"fushi", multipleOf(5, {80, 1, 33, 64, 65, 7})},
        {"fushi incomplete", multipleOf(8, {3, 4})},
        {"dantuo", bankerDragOf(6, {40, 2}, range(70, 80))},
        {"tickets", ticketListOf({{1}, range(71, 80), {5, 6, 7}, {1}})},
        {"no tickets", ticketListOf({})},
        {"2000 random tickets", randomList(random, 2000)},
        {"reduced", reduced},
    };
    for (const auto &[name, plan] : cases) {
        const std::string shown{name};  // a copy: CAPTURE cannot take a binding
        CAPTURE(shown);
        const std::string json = planJson(plan);
        // The size is calculated without building the text, and the limit on plan files relies on
        // it, so it has to agree to the byte for each kind of plan.
        CHECK(planJsonSize(plan) == std::int64_t(json.size()));
        const PlanRead read = readPlan(json);
        CHECK(faultText(read.fault).empty());
        REQUIRE(read.plan.has_value());
        CHECK(*read.plan == plan);
        // Writing again catches a difference in the file that the equality of plans might not see.
        CHECK(planJson(*read.plan) == json);
    }
}

TEST_CASE("a plan file's text")
{
    // The numbers are handed over as 9, 3, 70 and written in ascending order, so one selection has
    // one text whatever order it was picked in.
    CHECK(planJson(multipleOf(5, {9, 3, 70})) == "{\n"
                                                 "    \"format\": \"lorvik-plan\",\n"
                                                 "    \"version\": 1,\n"
                                                 "    \"kind\": \"fushi\",\n"
                                                 "    \"playType\": 5,\n"
                                                 "    \"numbers\": [3, 9, 70]\n"
                                                 "}\n");
    // Numbers are sorted within a ticket while the tickets keep their places: {5, 1} is written as
    // [1, 5] and still comes before [80].
    CHECK(planJson(ticketListOf({{5, 1}, {80}})) == "{\n"
                                                    "    \"format\": \"lorvik-plan\",\n"
                                                    "    \"version\": 1,\n"
                                                    "    \"kind\": \"tickets\",\n"
                                                    "    \"tickets\": [\n"
                                                    "        [1, 5],\n"
                                                    "        [80]\n"
                                                    "    ]\n"
                                                    "}\n");
}

// Each input has to give exactly the message beside it and no plan. The message names the member,
// ticket or line at fault, with tickets and lines counted from 1.
TEST_CASE("faulty plan files and ticket lists are named where they go wrong")
{
    const std::string head = R"({"format": "lorvik-plan", "version": 1, )";
    // The reduced kind belongs to version 2. The same kind under version 1 is expected to be
    // refused as an unknown kind, and a version of 3 as needing a newer program.
    const std::string two = R"({"format": "lorvik-plan", "version": 2, "kind": "reduced", )";
    const std::string sixNumbers = R"("playType": 3, "numbers": [1, 2, 3, 4, 5, 6], )";
    // Eleven good lines, so that a faulty line appended to them is the twelfth and the number in
    // its message has to be counted.
    std::string twelve;
    for (int i = 1; i <= 11; ++i)
        twelve += "01 02 03\n";
    // Blanks beyond any piece the reader looks at before deciding JSON or tickets.
    const std::string blanks = std::string(70000, '\n') + std::string(5000, ' ');
    const std::pair<std::string, std::string> cases[] = {
        {"{ this is not json", "不是Lorvik方案文件"},
        {"{}{}", "不是Lorvik方案文件"},
        {head + R"("kind": "fushi", "playType": 2, "numbers": [1, 2], "numbers": [3, 4]})",
         "不是Lorvik方案文件"},
        {head + R"("kind": "fushi", "playType": 2, "numbers": [1, 2], "numb\u0065rs": [3]})",
         "不是Lorvik方案文件"},
        {R"({"version": 1, "kind": "fushi"})", "不是Lorvik方案文件"},
        {R"({"format": "other", "version": 1})", "不是Lorvik方案文件"},
        {R"({"format": "lorvik-plan", "version": 3, "kind": "new"})", "版本3的方案需要更新的程序"},
        {head + R"("kind": "reduced", "playType": 3, "numbers": [1, 2, 3]})",
         "“kind”须为fushi、dantuo或tickets"},
        {two + sixNumbers + R"("tickets": [[1, 2, 3]]})", "缺少“ifDrawn”"},
        {two + R"("playType": 3, "numbers": [1, 2, 3], "ifDrawn": 4, "hits": 2, "tickets": []})",
         "“ifDrawn”须为1到3"},
        {two + sixNumbers + R"("ifDrawn": 5, "hits": 4, "tickets": [[1, 2, 3]]})",
         "“hits”须为1到3"},
        {two + sixNumbers + R"("ifDrawn": 3, "hits": 2, "tickets": []})", "“tickets”是空的"},
        {two + sixNumbers + R"("ifDrawn": 3, "hits": 2, "tickets": [[1, 2, 3], [4, 5]]})",
         "第2注：须有3个号码"},
        {two + sixNumbers + R"("ifDrawn": 3, "hits": 2, "tickets": [[1, 2, 7]]})",
         "第1注：号码须在“numbers”之中"},
        {R"({"format": "lorvik-plan", "kind": "fushi"})", "缺少“version”"},
        {R"({"format": "lorvik-plan", "version": "1", "kind": "fushi"})", "“version”须为正整数"},
        {head + R"("playType": 5})", "缺少“kind”"},
        {head + R"("kind": "both"})", "“kind”须为fushi、dantuo或tickets"},
        {head + R"("kind": "fushi", "numbers": [1, 2, 3]})", "缺少“playType”"},
        {head + R"("kind": "fushi", "playType": 11, "numbers": []})", "“playType”须为1到10"},
        {head + R"("kind": "fushi", "playType": 2.5, "numbers": [1, 2, 3]})",
         "“playType”须为1到10"},
        {head + R"("kind": "fushi", "playType": 2})", "缺少“numbers”"},
        {head + R"("kind": "fushi", "playType": 2, "numbers": 5})", "“numbers”须为号码列表"},
        {head + R"("kind": "fushi", "playType": 2, "numbers": [1, 0]})",
         "“numbers”：号码“0”超出01–80"},
        {head + R"("kind": "fushi", "playType": 2, "numbers": [17, 3, 17]})",
         "“numbers”：号码“17”重复"},
        {head + R"("kind": "fushi", "playType": 2, "numbers": [1, "ab"]})",
         "“numbers”：“ab”不是号码"},
        {head + R"("kind": "dantuo", "playType": 5, "bankers": [1]})", "缺少“drags”"},
        {head + R"("kind": "dantuo", "playType": 5, "bankers": [1, 2], "drags": [2, 3, 4, 5]})",
         "胆码不能同时是拖码"},
        {head + R"("kind": "tickets"})", "缺少“tickets”"},
        {head + R"("kind": "tickets", "tickets": [[1], [2], [3, 0]]})", "第3注：号码“0”超出01–80"},
        {head + R"("kind": "tickets", "tickets": [[1], [2], [17, 3, 17]]})", "第3注：号码“17”重复"},
        {head + R"("kind": "tickets", "tickets": [[1], [2], []]})", "第3注：须有1到10个号码"},
        {head + R"("kind": "tickets", "tickets": [[1,2,3,4,5,6,7,8,9,10,11]]})",
         "第1注：须有1到10个号码"},
        {head + R"("kind": "tickets", "tickets": [7]})", "第1注：须为号码列表"},
        {"", "文件是空的"},
        {" \n\r\n\t", "文件是空的"},
        {twelve + "05 81\n", "第12行：“81”超出01–80"},
        {twelve + "17 5 17\n", "第12行：“17”重复"},
        {twelve + "05 ab\n", "第12行：“ab”不是号码"},
        {twelve + "1 2 3 4 5 6 7 8 9 10 11\n", "第12行：须有1到10个号码"},
        {"01\n" + std::string(10000, ' ') + "02\n", "第2行：太长，不是一注"},
        {"# tickets\n\n", "文件里没有注"},
        {blanks, "文件是空的"},
        {blanks + head + R"("kind": "both"})", "“kind”须为fushi、dantuo或tickets"},
        {blanks + "01 02\n05 81\n", "第70002行：“81”超出01–80"},
        {utf16("01，02\n05 81\n", false), "第2行：“81”超出01–80"},
        {utf16(head + "\"kind\": \"both\"}", true), "“kind”须为fushi、dantuo或tickets"},
        {utf16(" \r\n", true), "文件是空的"},
    };
    for (const auto &[bytes, fault] : cases) {
        // Cut to 120 bytes, as some inputs open with 75,000 blanks that would bury the failure
        // message.
        const std::string shown{bytes.substr(0, 120)};  // a copy: CAPTURE cannot take a binding
        CAPTURE(shown);
        const PlanRead read = readPlan(bytes);
        CHECK(faultText(read.fault) == fault);
        CHECK(!read.plan.has_value());
    }
}

TEST_CASE("the JSON reader takes what the standard allows and no more")
{
    // Builds arrays nested to the given depth, so the limit is tried from both sides: the deepest
    // allowed text must parse and one level more must not.
    const auto nested = [](int depth) {
        return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
    };
    CHECK(json::parse(nested(json::kMaxDepth)));
    CHECK(!json::parse(nested(json::kMaxDepth + 1)));
    // A key may come back inside a nested object, as in {"a": {"a": 1}}, because names have to be
    // unique only within their own object.
    for (const char *good : {R"( {"a": [1, -0.5e3, true, false, null, "x\"\u00e9\ud83c\udfb2"]} )",
                             "[]", "{}", "[{}]", R"({"a": {"a": 1}})", "0", "\"\""}) {
        CAPTURE(good);
        CHECK(json::parse(good));
    }
    for (const char *bad : {"",
                            "[1,]",
                            "[01]",
                            "[1.]",
                            "[.5]",
                            "[1e]",
                            "[+1]",
                            "[1e400]",
                            "{\"a\" 1}",
                            "{\"a\": 1,}",
                            "{1: 2}",
                            "[\"\t\"]",
                            "[\"\\x\"]",
                            "[\"\\u12\"]",
                            "[\"\xC3\"]",
                            "[\"\xED\xA0\x80\"]",
                            "[tru]",
                            "[1] x",
                            R"({"a": 1, "\u0061": 2})",
                            R"([{"a": {}, "a": []}])"}) {
        CAPTURE(bad);
        CHECK(!json::parse(bad));
    }
    const auto value = json::parse(R"({"k\u00e9y": ["a\u4e2d", 12.5, [1, 2], {"x": 1}], "z": 3})");
    REQUIRE(value);
    const auto members = json::members(*value);
    // Required rather than checked, since the lines below index both members.
    REQUIRE(members.size() == 2);
    CHECK(members[0].first == "kéy");
    std::vector<std::string> elements;
    json::forEachElement(members[0].second, [&](const json::Value &element) {
        elements.emplace_back(element.text);
        return true;
    });
    CHECK(elements == std::vector<std::string>{"\"a\\u4e2d\"", "12.5", "[1, 2]", "{\"x\": 1}"});
    CHECK(json::number(members[1].second) == 3);
}

TEST_CASE("ticket lines with any separators")
{
    // Mixes the leniencies in one text: a byte order mark, full-width and plain separators, a tab,
    // leading blanks, a CR LF, an empty line, a comment and a last line without an end. The lines
    // give three tickets, and 80 4 5 equals {4, 5, 80} because a ticket is a set.
    const std::string text = "\xEF\xBB\xBF"
                             "01，02；03\r\n"
                             "\n"
                             "# a comment\n"
                             "   80\t4 5\n"
                             "7,8";
    const PlanRead read = readPlan(text);
    CHECK(faultText(read.fault).empty());
    REQUIRE(read.plan);
    CHECK(*read.plan == ticketListOf({{1, 2, 3}, {4, 5, 80}, {7, 8}}));
}

// Each line as text::numbers writes the ticket, the byte count foretold, and the text reads as
// the same tickets in the same order.
TEST_CASE("exported tickets read again")
{
    // The expansion is small enough to compare whole: 3 of 8 gives 56 tickets, 10 of 12 gives 66,
    // and two bankers with 3 of 6 drags give 20. The plain list carries {80} twice, so a reader or
    // writer that drops duplicates would fail.
    const std::pair<const char *, Plan> cases[] = {
        {"选3 over 8", multipleOf(3, {2, 9, 17, 33, 64, 65, 71, 80})},
        {"选10 over 12", multipleOf(10, range(69, 80))},
        {"选5 2胆6拖", bankerDragOf(5, {40, 5}, {1, 20, 41, 66, 70, 79})},
        {"tickets", ticketListOf({{80}, range(1, 10), {64, 65}, {80}})},
    };
    for (const auto &[name, plan] : cases) {
        const std::string shown{name};  // a copy: CAPTURE cannot take a binding
        CAPTURE(shown);
        std::string written;
        Recorder progress;
        const Fault fault = writeTickets(
            plan,
            [&](const char *data, std::size_t size) {
                // The sink gets a pointer and a length, so the bytes are copied into the string
                // within the call. Returning true lets the export go on.
                written.append(data, size);
                return true;
            },
            &progress);
        CHECK(!fault);
        CHECK(std::int64_t(written.size()) == exportSize(plan));
        std::string expected;
        std::vector<NumberSet> tickets;
        // Builds the expected text ticket by ticket and keeps the tickets themselves for the check
        // after reading back.
        forEachTicket(plan, [&](const NumberSet &ticket) {
            expected += text::numbers(ticket) + '\n';
            tickets.push_back(ticket);
            return true;
        });
        CHECK(written == expected);
        REQUIRE(!progress.reports.empty());
        // The last report must say that all tickets are done, otherwise a progress bar would stop
        // short of its end.
        CHECK(progress.reports.back() ==
              std::pair<long long, long long>(ticketCount(plan), ticketCount(plan)));
        const PlanRead read = readPlan(written);
        CHECK(faultText(read.fault).empty());
        REQUIRE(read.plan);
        // The written lines do not tell which kind of plan they came from: a fushi comes back as a
        // plain ticket list. That is why the tickets are compared here and not the plans.
        CHECK(read.plan->kind == Plan::Kind::Tickets);
        CHECK(read.plan->tickets == tickets);
    }
}

TEST_CASE("an export stops on a cancel and on a sink that fails")
{
    const Plan plan = multipleOf(6, range(1, 30));  // 593,775 tickets: reports along the way
    std::int64_t written = 0;
    // Counts the bytes and throws them away, so the large export needs no memory for its text.
    const ByteSink counting = [&](const char *, std::size_t size) {
        written += std::int64_t(size);
        return true;
    };
    // Asks to stop after the first report. Exactly one report may then exist, which shows that the
    // cancel is heard before the next one, and the bytes written must fall short of a full export.
    Recorder cancelling(1);
    CHECK(writeTickets(plan, counting, &cancelling).code == Fault::Code::Cancelled);
    REQUIRE(cancelling.reports.size() == 1);
    CHECK(cancelling.reports.front().first < ticketCount(plan));
    CHECK(written < exportSize(plan));

    // Without a cancel every report counts up to the total.
    written = 0;
    Recorder watching;
    CHECK(!writeTickets(plan, counting, &watching));
    CHECK(watching.reports.size() >= 3);
    // Strictly rising counts rule out a report sent twice for the same ticket.
    for (std::size_t i = 1; i < watching.reports.size(); ++i)
        CHECK(watching.reports[i].first > watching.reports[i - 1].first);
    CHECK(written == exportSize(plan));

    int calls = 0;
    // The comma expression counts the call and then reports failure. A count of 1 afterwards shows
    // that a sink which has failed once is not called again.
    CHECK(writeTickets(plan, [&](const char *, std::size_t) { return ++calls, false; }).code ==
          Fault::Code::SinkFailed);
    CHECK(calls == 1);

    // An incomplete plan writes nothing and says why.
    calls = 0;
    // The plan is examined before the first write, so a caller that has just opened a file gets a
    // fault and no half-written content.
    const Fault incomplete = writeTickets(multipleOf(5, {1, 2}),
                                          [&](const char *, std::size_t) { return ++calls, true; });
    CHECK(faultText(incomplete) == "选5至少要选5个号码");
    CHECK(calls == 0);
}

// A list whose plan file would pass the limit is refused from its size alone, which is counted
// here from one ticket's line of planJson.
TEST_CASE("a plan too large for its file is refused unbuilt")
{
    // One further ticket costs 50 bytes: comma, line end, eight blanks, two brackets, 20 digits
    // and nine separators of two. With 146 bytes for the file of one ticket the size is 146 +
    // 1,399,999 * 50 = 70,000,096, above the 67,108,864 bytes of 64 MB.
    const int count = 1'400'000;
    const std::vector<int> numbers = range(71, 80);
    Plan plan = ticketListOf({numbers});
    const std::int64_t line =
        std::int64_t(std::string(",\n        [71, 72, 73, 74, 75, 76, 77, 78, 79, 80]").size());
    const std::int64_t size = std::int64_t(planJson(plan).size()) + (count - 1) * line;
    // The same ticket again and again will do, since duplicates are kept and each one adds an
    // equal line.
    plan.tickets.assign(count, NumberSet::of(numbers));
    CHECK(planJsonSize(plan) == size);
    // The size is rounded up to whole MB, here from about 66.8 to 67. Rounded down, a file just
    // over the limit would be said to have 64 MB and to exceed 64 MB.
    CHECK(faultText(planJsonFault(plan)) == "方案有" +
                                                std::to_string((size + (1 << 20) - 1) >> 20) +
                                                " MB，超过方案文件的64 MB上限：请用导出保存这些注");
    CHECK(!planJsonFault(ticketListOf({numbers})));
}

// Files larger than any plan or history are refused from their size and first bytes; random
// bytes are refused naming a line.
TEST_CASE("huge and garbage files are refused")
{
    // A head of zero bytes has no brace, so the limit for ticket lists applies and not the smaller
    // one for plan files.
    const std::string zeros(kPlanHeadBytes, '\0');
    const std::int64_t gigabyte = std::int64_t(1) << 30;
    CHECK(faultText(planFileSizeFault(gigabyte, zeros)) == "文件太大（1024 MB）：注单最多512 MB");
    CHECK(faultText(historySizeFault(gigabyte, zeros)) ==
          "文件太大：开奖历史最多1000000行、256 MB");
    // The opening brace selects the 64 MB limit: 100 MB is refused as a plan although a ticket
    // list of that size would pass.
    CHECK(faultText(planFileSizeFault(100 << 20, "{\"format\": \"lorvik-plan\", ")) ==
          "文件太大：方案文件最多64 MB");
    // UTF-16 counts its units: 600 MB of them are more than a ticket list, not more than a plan
    // of blanks and a brace within the first piece.
    CHECK(faultText(
              planFileSizeFault(std::int64_t(1200) << 20, utf16(std::string(1000, ' '), false))) ==
          "文件太大（1200 MB）：注单最多512 MB");
    // 200 MB of UTF-16 are 100 million-odd units, too many behind a brace but few enough for a
    // ticket list, which the next check shows with the same size and no brace.
    CHECK(faultText(planFileSizeFault(std::int64_t(200) << 20, utf16("  {", true))) ==
          "文件太大：方案文件最多64 MB");
    CHECK(!planFileSizeFault(std::int64_t(200) << 20, utf16("  01", true)));
    // A file of exactly the limit is still accepted, here for ticket lists and on the next line
    // for histories. The last check halves 500 MB of UTF-16 to 250 MB, just below the 256 MB a
    // history may have.
    CHECK(!planFileSizeFault(std::int64_t(512) << 20, "01 02"));
    CHECK(!historySizeFault(std::int64_t(256) << 20, "01 02"));
    CHECK(!historySizeFault(std::int64_t(500) << 20, utf16("01", false)));

    // The fixed seed makes the garbage the same on each run, so a failure can be repeated.
    Random random(99);
    std::string garbage(1 << 20, '\0');
    for (char &c : garbage)
        c = char(random.below(256));
    // Pins the first byte, so that chance cannot open the text with a byte order mark, a brace or
    // a comment sign.
    garbage[0] = '\x01';
    const PlanRead read = readPlan(garbage);
    CHECK(!read.plan.has_value());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with 第, as the messages that name a line do.
    CHECK(faultText(read.fault).rfind("第", 0) == 0);
    // The decoder turns any bytes into text, so the reader gets past the encoding and has to
    // refuse the lines one by one.
    const HistoryRead history = readHistory(garbage, decodeLatin1);
    CHECK(history.draws.empty());
    CHECK(!history.rejected.empty());
    // Without a decoder, bytes that are no UTF-8 are refused naming the line.
    const HistoryRead undecoded =
        readHistory("# \xB5\xDA\n" + drawLine(range(1, 20)) + "\n\xB5\xDA" + "1\xC6\xDA " +
                    drawLine(range(1, 20)) + "\n");
    CHECK(faultText(undecoded.fault) == "第3行：文字编码无法识别");
    CHECK(undecoded.draws.empty());
}

// UTF-16 with its byte order mark or without, either way round, reads as the same text in UTF-8
// does.
TEST_CASE("UTF-16 files")
{
    // A surrogate pair where a reader of 64 KiB pieces would cut it: the id of a line, refused
    // and quoted in its fault, starts at UTF-16 unit 32766.
    std::string cut;
    // Counts UTF-16 units. Code points serve for that because the characters of these filler lines
    // each take a single unit.
    std::size_t units = 0;
    // A filler line has at most 12 units, so the loop ends at 32737 or below and leaves room for
    // the exact padding that follows.
    while (units < 32766 - 40) {
        const std::string line = "# 第" + std::to_string(units) + "期以前\n";
        cut += line;
        units += codePoints(line).size();
    }
    // The sign and the line end make up the 2 taken off, so this comment fills the text to exactly
    // 32766 units.
    cut += "#" + std::string(32766 - units - 2, 'x') + "\n";
    // 期 is unit 32766, and the pair after it takes units 32767 and 32768. From the start of the
    // text these are bytes 65534 to 65537, so the 64 KiB mark at 65536 falls between the two
    // halves. The bare draw behind it shows that reading goes on correctly.
    cut += "期\U0001F3B2 " + drawLine(range(1, 20)) + '\n' + drawLine(range(1, 20)) + '\n';
    // The first history mixes good lines with a refused one and an id outside the 16-bit range, so
    // faults, quoted text and line numbers have to agree as well as the draws.
    const std::pair<const char *, std::string> histories[] = {
        {"history", "# 本周\n2024001，" + replaced(drawLine(range(1, 20)), " ", "，") + "\r\n" +
                        drawLine(range(61, 80)) + " 81\n\U0001F3B2 " + drawLine(range(41, 60)) +
                        "\n"},
        {"history, pair cut by a piece", cut},
    };
    const std::pair<const char *, std::string> plansText[] = {
        {"json plan", planJson(bankerDragOf(6, {40, 2}, range(9, 14)))},
        {"ticket list", "01，02；03\r\n\n# 注释\n   80\t4 5\n7,8"},
    };
    for (const bool bigEndian : {false, true}) {
        CAPTURE(bigEndian);
        for (const auto &[name, text] : histories) {
            const std::string shown{name};  // a copy: CAPTURE cannot take a binding
            CAPTURE(shown);
            // The UTF-8 reading is the yardstick. It must yield draws, or else two equally empty
            // results would pass for agreement.
            const HistoryRead expected = readHistory(text);
            CHECK(!expected.draws.empty());
            CHECK(dump(readHistory(utf16(text, bigEndian))) == dump(expected));
            // Without its byte order mark, known by its zero bytes.
            CHECK(dump(readHistory(utf16(text, bigEndian).substr(2))) == dump(expected));
        }
        for (const auto &[name, text] : plansText) {
            const std::string shown{name};  // a copy: CAPTURE cannot take a binding
            CAPTURE(shown);
            const PlanRead expected = readPlan(text);
            const PlanRead read = readPlan(utf16(text, bigEndian));
            CHECK(!expected.fault);
            CHECK(!read.fault);
            REQUIRE((read.plan && expected.plan));
            CHECK(*read.plan == *expected.plan);
            // Dropping two bytes removes the byte order mark, so the encoding and its byte order
            // have to be found from the content.
            const PlanRead unmarked = readPlan(utf16(text, bigEndian).substr(2));
            REQUIRE(unmarked.plan);
            CHECK(*unmarked.plan == *expected.plan);
        }
    }
    // An unpaired surrogate and an odd last byte read as U+FFFD.
    CHECK(utf8OfUtf16(std::string("\x3D\xD8\x41\x00\x00\xDC\x42", 7), false) ==
          "\xEF\xBF\xBD"
          "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_CASE("history lines: draws, ids and the reasons of the rest")
{
    const std::string text = "\xEF\xBB\xBF# draws of the week\n"  // 1
                             "\n"                                 // 2
                             "2024001 " +
                             drawLine(range(1, 20)) + "\n" +               // 3
                             drawLine(range(61, 80)) + "\r\n" +            // 4
                             "2024003," + drawLine(range(1, 19)) + "\n" +  // 5
                             drawLine(range(1, 19)) + " 81\n" +            // 6
                             drawLine(range(1, 19)) + " 17\n" +            // 7
                             "x y " + drawLine(range(1, 20)) + "\n" +      // 8
                             "   \t\n" +                                   // 9
                             "第2024005期；" + replaced(drawLine(range(21, 40)), " ", "，") +
                             "\n" +                              // 10
                             drawLine(range(1, 19)) + " ab\n" +  // 11
                             std::string(5000, '1') + "\n" +     // 12
                             drawLine(range(41, 60));            // 13
    const HistoryRead read = readHistory(text);
    CHECK(!read.fault);
    // A line without an issue number takes its line number as id, hence 4 and 13, counted with the
    // comment and blank lines. 第 and 期 are stripped from an id.
    REQUIRE(read.draws.size() == 4);
    CHECK(read.draws[0].id == "2024001");
    CHECK(read.draws[0].numbers == NumberSet::of(range(1, 20)));
    CHECK(read.draws[1].id == "4");
    CHECK(read.draws[1].numbers == NumberSet::of(range(61, 80)));
    CHECK(read.draws[2].id == "2024005");
    CHECK(read.draws[2].numbers == NumberSet::of(range(21, 40)));
    CHECK(read.draws[3].id == "13");
    CHECK(read.draws[3].numbers == NumberSet::of(range(41, 60)));

    const std::vector<std::pair<int, std::string>> expected{
        {5, "“2024003”超出01–80"}, {6, "“81”超出01–80"},
        {7, "“17”重复"},           {8, "须为20个号码（或期号加20个号码），实有22个"},
        {11, "“ab”不是号码"},      {12, "这一行太长"},
    };
    std::vector<std::pair<int, std::string>> rejected;
    for (const RejectedLine &line : read.rejected)
        rejected.emplace_back(line.line, faultText(line.reason));
    CHECK(rejected == expected);
}

// The last line without its line end reads whole, also after a line shorter than it.
TEST_CASE("the last line without its end")
{
    const HistoryRead history = readHistory("#\n" + drawLine(range(1, 20)));
    CHECK(history.rejected.empty());
    REQUIRE(history.draws.size() == 1);
    CHECK(history.draws[0].numbers == NumberSet::of(range(1, 20)));
    const PlanRead tickets = readPlan("1\n11 12 13 14 15");
    CHECK(!tickets.fault);
    REQUIRE(tickets.plan);
    CHECK(tickets.plan->tickets.back() == NumberSet::of(range(11, 15)));
}

// A file with no draw lines says so, instead of giving no draws and no message.
TEST_CASE("a history without draws")
{
    // A file holding nothing but a byte order mark counts as empty, whichever encoding the mark is
    // for. Blank lines alone give the message about no draws here, whereas the plan reader calls
    // such a file empty.
    const std::pair<std::string, std::string> cases[] = {
        {"", "文件是空的"},
        {"\xEF\xBB\xBF", "文件是空的"},
        {"\xFF\xFE", "文件是空的"},
        {"\n \r\n\t\n", "文件中没有开奖号码"},
        {"# 开奖历史\n\n# 没有\n", "文件中没有开奖号码"},
    };
    for (const auto &[bytes, fault] : cases) {
        const std::string shown{bytes};  // a copy: CAPTURE cannot take a binding
        CAPTURE(shown);
        const HistoryRead read = readHistory(bytes);
        CHECK(faultText(read.fault) == fault);
        CHECK((read.draws.empty() && read.rejected.empty()));
    }
    // Checks the code itself, which stays the same when the wording changes.
    CHECK(readHistory("#\n").fault.code == Fault::Code::NoDraws);
}

namespace
{

// Three hundred random draws with their issue numbers from 2026001 and a day each from
// 2026-01-01, as the history formats below write them.
struct SampleDraw {
    // Kept as text because it is compared with the id of the draw read back.
    std::string issue;
    int year, month, day;
    NumberSet numbers;
};

// The seed is fixed inside, so each call returns the same draws. The tests rely on that: the
// texts, the shuffled lines and the expected draws come from separate calls.
std::vector<SampleDraw> sampleDraws()
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};  // 2026
    Random random(2026);
    std::vector<SampleDraw> draws;
    int month = 1, day = 1;
    for (int i = 0; i < 300; ++i) {
        draws.push_back({std::to_string(2026001 + i), 2026, month, day, randomDraw(random)});
        // The table is indexed from 0 and months count from 1. Three hundred days from the first
        // of January end on 27 October, so the month never runs past the table and the year stays
        // the same.
        if (++day > kDays[month - 1])
            day = 1, ++month;
    }
    return draws;
}

// Pads numbers from 0 to 99. The ISO dates and the number columns use it, while the slash and
// Chinese dates leave it out to test unpadded days such as 2026/1/1.
std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string isoDay(const SampleDraw &d)
{
    return std::to_string(d.year) + '-' + twoDigits(d.month) + '-' + twoDigits(d.day);
}

std::string slashDay(const SampleDraw &d)
{
    return std::to_string(d.year) + '/' + std::to_string(d.month) + '/' + std::to_string(d.day);
}

std::string chineseDay(const SampleDraw &d)
{
    return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) +
           "日";
}

// The numbers with two digits each, joined by `separator`.
std::string joined(const NumberSet &numbers, const std::string &separator)
{
    std::string text;
    // The separator goes before each number but the first, so none trails at the end of a line,
    // where it could add an empty column.
    for (const int number : numbers.numbers())
        text += (text.empty() ? "" : separator) + twoDigits(number);
    return text;
}

// The header and a line per draw as `line` writes it.
std::string historyText(const std::string &header,
                        const std::function<std::string(const SampleDraw &)> &line,
                        const std::string &lineEnd = "\n")
{
    std::string text = header;
    for (const SampleDraw &draw : sampleDraws())
        text += line(draw) + lineEnd;
    return text;
}

// One way of writing the sample draws, with what the reader should get from it. Where issued is
// false the id must be the line number, and where dated is false the date must be empty.
struct Format {
    const char *name;
    std::string bytes;
    bool issued;
    bool dated;
    // The time as the reader should give it back, which may differ from the file: 9:05:00 is
    // expected as 09:05:00.
    std::string time;
    // Left empty except for the GB18030 text, the one format here whose bytes are not UTF-8.
    LegacyDecoder legacy{};
};

std::vector<Format> historyFormats()
{
    const auto csv = [](const SampleDraw &d) {
        return d.issue + ',' + isoDay(d) + ',' + joined(d.numbers, " ");
    };
    // Makes a line writer for a given separator. The inner function copies the separator, since
    // the parameter is gone by the time the writer is used.
    const auto columns = [](const std::string &separator) {
        return [=](const SampleDraw &d) {
            return d.issue + separator + isoDay(d) + separator + joined(d.numbers, separator);
        };
    };
    // Twenty-two headings, one for each column that the line writer for separate columns gives.
    std::vector<std::string> heads{"期号", "日期"};
    for (int i = 1; i <= 20; ++i)
        heads.push_back("号码" + std::to_string(i));
    const auto headLine = [&](const std::string &separator) {
        std::string line;
        for (const std::string &head : heads)
            line += (line.empty() ? "" : separator) + head;
        return line;
    };
    std::vector<std::string> shuffled;
    for (const SampleDraw &d : sampleDraws())
        shuffled.push_back(csv(d));
    // Shuffles from the back, swapping each line with one at or before its place. The seed is
    // fixed, so the order is the same on each run.
    Random random(3);
    for (std::size_t i = shuffled.size() - 1; i > 0; --i)
        std::swap(shuffled[i], shuffled[random.below(std::uint32_t(i + 1))]);
    std::string outOfOrder;
    for (const std::string &line : shuffled)
        outOfOrder += line + '\n';

    // For quoted cells the separator is "," with its quotes and the line gets one more quote at
    // each end, so a, b becomes "a","b" without a writer of its own. The GB18030 entry uses just
    // the characters of the conversion table. The shuffled entry expects the same draws as the
    // others, which shows the sorting by issue.
    return {
        {"bare", historyText({}, [](const SampleDraw &d) { return joined(d.numbers, " "); }), false,
         false, ""},
        {"csv with date", historyText({}, csv), true, true, ""},
        {"csv with header", historyText("期号,日期,开奖号码\n", csv), true, true, ""},
        {"one number a column", historyText(headLine(",") + '\n', columns(",")), true, true, ""},
        {"quoted cells",
         historyText('"' + headLine("\",\"") + "\"\n",
                     [&](const SampleDraw &d) { return '"' + columns("\",\"")(d) + '"'; }),
         true, true, ""},
        {"tab-separated", historyText(headLine("\t") + '\n', columns("\t")), true, true, ""},
        {"semicolons", historyText({}, columns(";")), true, true, ""},
        {"第…期 and 2026/1/1",
         historyText({},
                     [](const SampleDraw &d) {
                         return "第" + d.issue + "期 " + slashDay(d) + ' ' + joined(d.numbers, " ");
                     }),
         true, true, ""},
        {"第…期 and 2026年1月1日",
         historyText({},
                     [](const SampleDraw &d) {
                         return "第" + d.issue + "期，" + chineseDay(d) + "，" +
                                joined(d.numbers, "，");
                     }),
         true, true, ""},
        {"20260101",
         historyText({},
                     [](const SampleDraw &d) {
                         return d.issue + ' ' + replaced(isoDay(d), "-", "") + ' ' +
                                joined(d.numbers, " ");
                     }),
         true, true, ""},
        {"with a time",
         historyText({},
                     [](const SampleDraw &d) {
                         return d.issue + ',' + isoDay(d) + " 21:30," + joined(d.numbers, ",");
                     }),
         true, true, "21:30"},
        {"with seconds",
         historyText({},
                     [](const SampleDraw &d) {
                         return d.issue + '\t' + slashDay(d) + " 9:05:00\t" +
                                joined(d.numbers, "\t");
                     }),
         true, true, "09:05:00"},
        {"issues out of order", outOfOrder, true, true, ""},
        {"utf-8 with byte order mark", "\xEF\xBB\xBF" + historyText("期号,日期,开奖号码\n", csv),
         true, true, ""},
        {"GB18030",
         gb18030(historyText(
             "期号,开奖日期,开奖号码\r\n",
             [](const SampleDraw &d) {
                 return "第" + d.issue + "期," + chineseDay(d) + ',' + joined(d.numbers, ",");
             },
             "\r\n")),
         true, true, "", decodeGb18030},
    };
}

}  // namespace

// Every way players keep their draws reads as the same draws, in issue order, with the issue
// numbers and days they give.
TEST_CASE("history formats")
{
    const std::vector<SampleDraw> expected = sampleDraws();
    for (const Format &format : historyFormats()) {
        CAPTURE(format.name);
        const HistoryRead read = readHistory(format.bytes, format.legacy);
        CHECK(faultText(read.fault).empty());
        CHECK(read.rejected.empty());
        // Required before the loop, which indexes both lists with the same counter.
        REQUIRE(read.draws.size() == expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SampleDraw &draw = expected[i];
            std::string date;
            if (format.dated)
                date = isoDay(draw) + (format.time.empty() ? "" : ' ' + format.time);
            CHECK(read.draws[i].numbers == draw.numbers);
            // The bare format has no header, so draw i stands on line i + 1 and gets that as its
            // id.
            CHECK(read.draws[i].id == (format.issued ? draw.issue : std::to_string(i + 1)));
            CHECK(read.draws[i].date == date);
        }
    }
}

// Issue numbers order the draws and may not repeat; a wrong date or time is named where it is.
TEST_CASE("history issues and dates")
{
    const std::string draw = drawLine(range(1, 20));
    const std::string nineteen = drawLine(range(1, 19));
    // Gives 期号,日期,1,…,20. One case cuts the date column out: 期号 takes six bytes with its comma at
    // position 6, so the search from 7 finds the comma behind 日期. What is left has 21 fields, just
    // as a draw with an issue has, and must still be taken for a header.
    std::string numberedHeads = "期号,日期";
    for (int i = 1; i <= 20; ++i)
        numberedHeads += ',' + std::to_string(i);
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::vector<std::string> draws;  // id and date of each draw read
        // The line in the file, a colon and the reason, in file order.
        std::vector<std::string> rejected;
    };
    // The first line with an issue wins, and the repeat names its place in the file, not in the
    // sorted result. Sorting is by value: 999 comes before 2026009, though as text it would
    // follow. A bare 04 before 20 numbers is refused, but 第05期, or 06 with a date after it, is
    // clearly an issue. 周八 is no weekday, so glued to a date it spoils the date, and standing
    // alone it counts as a 21st field.
    const Case cases[] = {
        {"repeated issue",
         {"2026001 " + draw, "2026002 " + draw, "2026003 " + draw, "2026004 " + draw,
          "2026003 " + draw},
         {"2026001", "2026002", "2026003", "2026004"},
         {"5:期号2026003与第3行重复"}},
        {"repeated issue written 第…期, out of order",
         {"第2026003期 " + draw, "2026001 " + draw, "第2026003期 " + draw},
         {"2026001", "2026003"},
         {"3:期号2026003与第1行重复"}},
        {"issues of different lengths in numeric order",
         {"2026010 " + draw, "999 " + draw, "2026009 " + draw},
         {"999", "2026009", "2026010"},
         {}},
        {"eight digits first are the issue, after it the date",
         {"20260101 " + draw, "20260102 20260102 " + draw},
         {"20260101", "20260102 2026-01-02"},
         {}},
        {"faulty dates and times",
         {"2026001 2026-02-30 " + draw, "2026002 2026-01-02 25:00 " + draw,
          "2026003 2026-01-03 " + nineteen, "1899-01-01 " + draw, "2026005 2026-1-5 " + draw,
          "第2026006期 " + nineteen},
         {"2026005 2026-01-05"},
         {"1:“2026-02-30”不是有效日期", "2:“25:00”不是有效时间", "3:日期后须为20个号码，实有19个",
          "4:“1899-01-01”不是有效日期", "6:期号后须为20个号码，实有19个"}},
        {"numbered header columns only on the first line",
         {numberedHeads, "2026001,2026-01-01," + draw, "期号,日期,号码", numberedHeads},
         {"2026001 2026-01-01"},
         {"4:须为20个号码（或期号加20个号码），实有22个"}},
        {"a header of an issue column and 20 numbered ones is no draw of issue 期号",
         {"期号" + numberedHeads.substr(numberedHeads.find(',', 7)), "2026001," + draw},
         {"2026001"},
         {}},
        {"issues are numbers, kept without leading zeros",
         {"02026001 " + draw, "第002026002期 " + draw, "2026003 " + draw, "第0004期 " + draw,
          "007 " + draw, "06 2026-01-06 " + draw},
         {"4", "6 2026-01-06", "7", "2026001", "2026002", "2026003"},
         {}},
        {"a repeated issue is known without its leading zeros",
         {"2026001 " + draw, "02026001 " + draw, "第002026001期 " + draw},
         {"2026001"},
         {"2:期号2026001与第1行重复", "3:期号2026001与第1行重复"}},
        {"an issue that is no number refuses its line, quoted without hidden characters",
         {"2026000 " + draw, "+2026002 " + draw, "-2026001 " + draw, "2026003.0 " + draw,
          "2026\x01"
          "004 " +
              draw,
          "\u202E2026005 " + draw, "2026006\u200F 2026-01-06 " + draw, "A2026007 " + draw},
         {"2026000"},
         {"2:期号“+2026002”须为数字", "3:期号“-2026001”须为数字", "4:期号“2026003.0”须为数字",
          "5:期号“2026\uFFFD004”须为数字", "6:期号“\uFFFD2026005”须为数字",
          "7:期号“2026006\uFFFD”须为数字", "8:期号“A2026007”须为数字"}},
        {"one or two digits before 20 numbers are as likely a 21st number as an issue",
         {"2026001 " + draw, "04 " + draw, "4 " + draw, "80 " + draw, "第05期 " + draw},
         {"5", "2026001"},
         {"2:有21个号码，或期号“04”太短（期号至少3位）",
          "3:有21个号码，或期号“4”太短（期号至少3位）",
          "4:有21个号码，或期号“80”太短（期号至少3位）"}},
        {"a weekday after the date, in its field or the next",
         {"2025001 2025-01-01（周三） " + draw, "2025002 2025-01-02 (周四) " + draw,
          "2025003,2025-01-03,周五," + replaced(draw, " ", ","),
          "2025004 2025-01-04 星期六 " + draw, "2025005 2025/1/5(星期日) " + draw,
          "2025006 2025年1月6日星期一 " + draw, "2025007 2025-01-07 21:30 （星期二） " + draw,
          "2025008 2025-01-08 周三 21:30:05 " + draw, "2025009 20250109 周四 " + draw,
          "20250110（周五） " + draw, "20250111 周六 " + draw, "2025-01-12 星期天 " + draw},
         {"2025001 2025-01-01", "2025002 2025-01-02", "2025003 2025-01-03", "2025004 2025-01-04",
          "2025005 2025-01-05", "2025006 2025-01-06", "2025007 2025-01-07 21:30",
          "2025008 2025-01-08 21:30:05", "2025009 2025-01-09", "10 2025-01-10", "11 2025-01-11",
          "12 2025-01-12"},
         {}},
        {"a weekday that is not the date's refuses the line",
         {"2025001 2025-01-01（周五） " + draw, "2025002 2025-01-02 星期天 " + draw,
          "2024001 2024-02-29 周三 " + draw, "2000001 2000-01-01 21:30 周日 " + draw,
          "2025003 2025/1/3周八 " + draw, "2025004 2025-01-04 周八 " + draw,
          "2025005 2025-01-05 周日 " + draw},
         {"2025005 2025-01-05"},
         {"1:2025-01-01是星期三，不是星期五", "2:2025-01-02是星期四，不是星期日",
          "3:2024-02-29是星期四，不是星期三", "4:2000-01-01是星期六，不是星期日",
          "5:“2025/1/3周八”不是有效日期", "6:日期后须为20个号码，实有21个"}},
        {"words after the numbers are left out, a 21st number is not",
         {"2025001 2025-01-01 " + draw + " 详情", "2025002 " + draw + " 开奖公告 查看",
          draw + "，详情", "2025004 " + draw + " 21 详情", "2025005 " + draw + " 详情2",
          "2025006 " + draw + " ０１", "2025007 " + draw + " ab"},
         {"2025001 2025-01-01", "2025002", "3"},
         {"4:须为20个号码（或期号加20个号码），实有22个",
          "5:须为20个号码（或期号加20个号码），实有22个",
          "6:须为20个号码（或期号加20个号码），实有22个",
          "7:须为20个号码（或期号加20个号码），实有22个"}},
    };
    for (const Case &c : cases) {
        const std::string name{c.name};  // a copy: CAPTURE shows a text, not a pointer
        CAPTURE(name);
        // The lines are joined without a final line end, so each case also covers a last line left
        // open.
        std::string text;
        for (const std::string &line : c.lines)
            text += (text.empty() ? "" : "\n") + line;
        const HistoryRead read = readHistory(text);
        // Refused lines are no fault of the file: the other lines still give their draws.
        CHECK(!read.fault);
        std::vector<std::string> draws, rejected;
        for (const Draw &d : read.draws) {
            CHECK(d.numbers == NumberSet::of(range(1, 20)));
            draws.push_back(d.date.empty() ? d.id : d.id + ' ' + d.date);
        }
        for (const RejectedLine &line : read.rejected)
            rejected.push_back(std::to_string(line.line) + ':' + faultText(line.reason));
        // Compared as a whole, so the order of the draws is checked as well as their ids and
        // dates.
        CHECK(draws == c.draws);
        CHECK(rejected == c.rejected);
    }
}

// Every day the reader takes, with its weekday from a walk through the calendar from a day of
// known weekday (2000-01-01, a Saturday): the right one is read, the next one refused.
TEST_CASE("weekdays of every day from 1980 to 2099")
{
    // Starts with Sunday, so the index 6 is Saturday, the weekday of the anchor date.
    static const char *const kNames[] = {"日", "一", "二", "三", "四", "五", "六"};
    std::vector<std::string> days;
    for (int year = 1980; year <= 2099; ++year) {
        // 2000 is a leap year as it divides by 400, and it is the one century year in the range.
        // The 120 years have 30 leap days, 43,830 days in all.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= lengths[month - 1]; ++day)
                days.push_back(std::to_string(year) + (month < 10 ? "-0" : "-") +
                               std::to_string(month) + (day < 10 ? "-0" : "-") +
                               std::to_string(day));
    }
    // The index of the anchor, 7305. The date is among the days built above, so the search always
    // finds it.
    const long saturday = long(std::find(days.begin(), days.end(), "2000-01-01") - days.begin());
    const std::string draw = drawLine(range(1, 20));
    // Shift 0 writes the true weekday and shift 1 the one after it.
    for (const int shift : {0, 1}) {
        CAPTURE(shift);
        std::string text;
        for (long i = 0; i < long(days.size()); ++i) {
            // The remainder of a negative number is negative in C++, so 7 is added and the
            // remainder taken again for days before the anchor. Day 0 gives -7305 + 6 = -7299,
            // remainder -5, then 2, which is 二: 1 January 1980 was a Tuesday.
            const std::string name = kNames[((i - saturday + 6 + shift) % 7 + 7) % 7];
            // Four spellings take turns, each with the bracket that closes it in the list below.
            // As 4 and 7 share no factor, each weekday is met in each spelling within 28 days.
            const char *const forms[] = {" 周", " 星期", "(周", "（星期"};
            const char *const ends[] = {"", "", ")", "）"};
            text += std::to_string(1000000 + i) + ' ' + days[std::size_t(i)] + forms[i % 4] + name +
                    ends[i % 4] + ' ' + draw + '\n';
        }
        const HistoryRead read = readHistory(text);
        CHECK(!read.fault);
        if (shift == 0) {
            CHECK(read.rejected.empty());
            REQUIRE(read.draws.size() == days.size());
            CHECK(read.draws.front().date == "1980-01-01");
            CHECK(read.draws.back().date == "2099-12-31");
        } else {
            CHECK(read.draws.empty());
            // Each line must be refused, and for its weekday: a count alone would also pass if the
            // lines failed for another reason.
            CHECK(read.rejected.size() == days.size());
            CHECK(std::all_of(read.rejected.begin(), read.rejected.end(), [](const auto &line) {
                return line.reason.code == Fault::Code::HistoryWrongWeekday;
            }));
        }
    }
}

// Lines end with LF, CR LF or, as old Mac files end them, a CR alone; CRs before an LF are one
// line end with it.
TEST_CASE("line ends: LF, CR LF and a CR alone")
{
    const std::string draw = drawLine(range(1, 20));
    const HistoryRead read = readHistory("2026001 " + draw + "\r2026002 " + draw + "\r\n2026003 " +
                                         drawLine(range(1, 19)) + "\n\r2026005 " + draw +
                                         "\r\r\n2026006 " + draw + "\r");
    std::vector<std::string> ids;
    for (const Draw &d : read.draws)
        ids.push_back(d.id);
    CHECK(ids == std::vector<std::string>{"2026001", "2026002", "2026005", "2026006"});
    REQUIRE(read.rejected.size() == 1);
    CHECK(read.rejected[0].line == 3);

    const PlanRead tickets = readPlan("01 02\r03 04\r\n05\r");
    REQUIRE(tickets.plan);
    CHECK(tickets.plan->tickets ==
          std::vector<NumberSet>{NumberSet::of({1, 2}), NumberSet::of({3, 4}), NumberSet::of({5})});
    CHECK(faultText(readPlan("01\r02\r99\r").fault).rfind("第3行", 0) == 0);
}

TEST_CASE("a history holds a million lines at most")
{
    std::string many;
    // A million lines of two bytes and a draw line of 60, so the text is built without moving.
    many.reserve(2'000'100);
    for (int i = 0; i < 1'000'000; ++i)
        many += "#\n";
    many += drawLine(range(1, 20)) + '\n';
    const HistoryRead read = readHistory(many);
    CHECK(faultText(read.fault) == "文件太大：开奖历史最多1000000行、256 MB");
    CHECK((read.draws.empty() && read.rejected.empty()));
    // Skipping two bytes drops the first comment line and leaves exactly a million, which must
    // still be read down to the draw on the last one.
    const HistoryRead most = readHistory(std::string_view(many).substr(2));
    CHECK(!most.fault);
    CHECK(most.draws.size() == 1);
}

// Three tickets over three draws, prizes from the table by hand.
TEST_CASE("a history checked by hand")
{
    const Plan plan = ticketListOf({{1, 2, 3}, {1}, range(5, 11)});  // 选3, 选1, 选7: 6 yuan
    // Each draw has 20 numbers: 3 + 17 in a, 20 in b, 9 + 11 in c. The numbers from 61 up are
    // there to fill, as no ticket holds them.
    const std::vector<Draw> draws = {
        {"a", NumberSet::of(joined(range(1, 3), range(61, 77)))},
        {"b", NumberSet::of(range(61, 80))},
        {"c", NumberSet::of(joined(range(2, 10), range(70, 80)))},
    };
    const std::vector<HistoryRow> rows = checkHistory(plan, draws, 1);
    REQUIRE(rows.size() == 3);
    // Amounts in fen: a: 选3 hits 3 (53), 选1 hits (4.6), 选7 hits none (2); b: only the 选7
    // ticket, for hitting none; c: 选3 hits 2 (3), 选1 misses, 选7 hits 6 of 05 .. 10 (288).
    struct Expected {
        const char *id;
        std::int64_t winning;
        int prize, prizeSoFar;
    };
    // In fen, a gives 5300 + 460 + 200 = 5960, b adds 200 for 6160, and c adds 300 + 28800 for
    // 35260. The last column is the running sum.
    const Expected expected[] = {{"a", 3, 5960, 5960}, {"b", 1, 200, 6160}, {"c", 2, 29100, 35260}};
    for (std::size_t i = 0; i < 3; ++i) {
        CHECK(rows[i].id == expected[i].id);
        CHECK(rows[i].winningTickets == expected[i].winning);
        CHECK(rows[i].prize == Fen(expected[i].prize));
        // Three tickets at 200 fen each, the same for each draw whether or not anything is won.
        CHECK(rows[i].cost == 600);
        CHECK(rows[i].prizeSoFar == Fen(expected[i].prizeSoFar));
        CHECK(rows[i].costSoFar == Fen(600 * (int(i) + 1)));
    }

    // 选5 over 01 .. 10: three drawn win 63, none drawn nothing; 504 yuan a draw.
    const std::vector<HistoryRow> fushi = checkHistory(multipleOf(5, range(1, 10)), draws, 1);
    REQUIRE(fushi.size() == 3);
    CHECK(fushi[0].winningTickets == 21);
    CHECK(fushi[0].prize == 6300);
    CHECK(fushi[1].prize == 0);
    CHECK(fushi[2].prizeSoFar == fushi[0].prize + fushi[1].prize + fushi[2].prize);
    CHECK(fushi[2].costSoFar == 3 * 50400);
    // One number cannot make a ticket of five, so there is nothing to check and no row comes back.
    CHECK(checkHistory(multipleOf(5, {1}), draws, 1).empty());
}

// Lists long enough to be shared among threads give what each ticket checked gives, draw by
// draw, on one thread or several.
TEST_CASE("the history check of long lists matches each ticket checked")
{
    Random random(7);
    const Plan plan = randomList(random, 5000);
    const std::vector<Draw> draws = randomDraws(random, 1001);
    // The results must not depend on how the work is divided, so both runs are held against the
    // same calculation.
    for (const unsigned threads : {1u, 3u}) {
        CAPTURE(threads);
        Recorder progress;
        const std::vector<HistoryRow> rows = checkHistory(plan, draws, threads, &progress);
        REQUIRE(rows.size() == draws.size());
        Fen prizeSoFar = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            // The slower check of one ticket after another is the yardstick, and the running prize
            // is added up here independently of the rows.
            const CheckResult expected = checkEachTicket(plan, draws[i].numbers);
            prizeSoFar += expected.winnings();
            CHECK(rows[i].id == draws[i].id);
            CHECK(rows[i].winningTickets == expected.winningTickets());
            CHECK(rows[i].prize == expected.winnings());
            CHECK(rows[i].prizeSoFar == prizeSoFar);
            // 5000 tickets at 200 fen cost 1,000,000 fen a draw.
            CHECK(rows[i].costSoFar == Fen(1000000) * Fen(int(i) + 1));
        }
        REQUIRE(!progress.reports.empty());
        CHECK(progress.reports.back().second == (long long)draws.size());
    }
}

// More tickets of one play type than are checked in one go: the counts add up over the parts,
// and a cancel is heard after a few draws instead of after a full unit of 64.
TEST_CASE("the history check of a million tickets")
{
    Random random(13);
    // 1,049,576 tickets, all of play type 6, so that a single type exceeds what is handled in one
    // go.
    const Plan plan = randomList(random, (1 << 20) + 1000, 6);
    const std::vector<Draw> draws = randomDraws(random, 200);
    // Eight draws are enough for the comparison, as the yardstick goes through a million tickets
    // for each of them. The full 200 serve the cancel below.
    const std::vector<Draw> first(draws.begin(), draws.begin() + 8);
    const std::vector<HistoryRow> rows = checkHistory(plan, first, 1);
    REQUIRE(rows.size() == 8);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CheckResult expected = checkEachTicket(plan, draws[i].numbers);
        CHECK(rows[i].winningTickets == expected.winningTickets());
        CHECK(rows[i].prize == expected.winnings());
    }
    Recorder cancelling(1);
    CHECK(checkHistory(plan, draws, 1, &cancelling).size() < 64);
}

TEST_CASE("a cancelled history check keeps the rows done")
{
    Random random(11);
    // One play type throughout, where the list of the thread test mixes ten.
    const Plan plan = randomList(random, 2000, 5);
    const std::vector<Draw> draws = randomDraws(random, 5000);
    Recorder cancelling(2);
    const std::vector<HistoryRow> rows = checkHistory(plan, draws, 1, &cancelling);
    CHECK(rows.size() < draws.size());
    // The rows kept must be the first draws in order, each one complete, so that a cancelled check
    // can still be shown. Row i is therefore compared with draw i.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CHECK(rows[i].id == draws[i].id);
        CHECK(rows[i].prize == checkPlan(plan, draws[i].numbers).winnings());
    }
    // The stop is already asked for before the first report, so no row may come back.
    Recorder cancelled(0);
    CHECK(checkHistory(multipleOf(5, range(1, 10)), draws, 1, &cancelled).empty());
}

// Reading a long ticket list or history reports the bytes read and ends on a cancel with nothing
// read kept; read through, the last report is the whole text.
TEST_CASE("the readers report and stop on a cancel")
{
    std::string tickets;
    std::string history;
    // Makes 1.8 MB of tickets and 3.6 MB of history, long enough that more than one report is due
    // on the way.
    for (int i = 0; i < 60000; ++i) {
        tickets += "01 02 03 04 05 06 07 08 09 10\n";
        history += "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20\n";
    }
    for (const bool isHistory : {false, true}) {
        CAPTURE(isHistory);
        const std::string &text = isHistory ? history : tickets;
        // Hides which reader runs, so both are held to the same rules on reports and cancelling.
        // The history reader gets an empty decoder, which it does not need for ASCII.
        const auto read = [&](Progress *progress) {
            return isHistory ? readHistory(text, {}, progress).fault
                             : readPlan(text, progress).fault;
        };
        Recorder whole;
        CHECK(!read(&whole));
        CHECK(whole.reports.size() >= 2);
        REQUIRE(!whole.reports.empty());
        CHECK(whole.reports.back().first == (long long)text.size());
        Recorder stopped(1);
        CHECK(read(&stopped).code == Fault::Code::Cancelled);
        // Still one report, so nothing was reported after the cancel was heard.
        CHECK(stopped.reports.size() == 1);
    }
}
