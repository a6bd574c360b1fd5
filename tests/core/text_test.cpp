// The words every front end shows for chances and large figures, against values worked out by hand.
#include "core/bets/words.h"
#include "core/text/chances.h"
#include "core/text/notes.h"

#include "doctest.h"

using namespace lorvik;

TEST_CASE("chances and figures in words")
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {text::percent(0.25), "25.00%"},
        {text::percent(1.234e-6), "0.0001234%"},
        {text::percent(0), "0%"},
        {text::chance(1.0 / 79), "1.266%（约 1/79）"},
        {text::chance(0.6), "60.00%"},  // 约 1/2 would say less
        {text::chance(1 / 1.87e12), "约 1/1.87万亿"},
        {text::chance(1 / 3.5e17), "约 1/35.0亿亿"},
        {text::largeFigure(3292984220240.0, "元"), "3,292,984,220,240 元（约3.29万亿元）"},
        {text::largeFigure(9999, "注"), "9,999 注"},
        {text::largeAmount(499542797), "4,995,427.97 元（约500万元）"},
        {text::yuanFigure(252000), "252,000"},
        {text::yuanFigure(4.6), "4.6"},
        {text::yuanFigure(-1234.567), "-1,234.57"},
        {text::yuanFigure(-0.001), "0"},
        {text::fixed(1234.5, 2), "1,234.50"},
        {outcomeText(0, 80, 0, 21), "不可能出现：每期只开出20个号码"},
        {outcomeText(0, 80, 0, 20), "一期开出此结果的概率：100.00%"},
    };
    for (const Case &c : cases)
        CHECK(c.text == c.expected);
}

// Notes with figures and names: counts grouped by thousands, names quoted, the parts that are
// there only when they say something.
TEST_CASE("notes with figures and names")
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {text::exportQuestion(12000000, 1286), "将写出12,000,000注，文件约1,286 MB。继续吗？"},
        {text::filterLeft(1234567, 1646492110120), "剩余1,234,567注（复式1,646,492,110,120注）"},
        {text::ticketsPasted(1000), "已粘贴1,000注"},
        {text::cannotOpen("a b.json", "文件是空的"), "无法打开“a b.json”：\n文件是空的"},
        {text::drawsNotReadFrom(text::drawsSource(text::DrawsSource::File, "draws.csv"), "x"),
         "无法读取“draws.csv”中的开奖号码：\nx"},
        {text::drawsNotReadFrom(text::drawsSource(text::DrawsSource::PastedText, ""), "x"),
         "无法读取粘贴的文字中的开奖号码：\nx"},
        {text::outlookTitle(100, 0), "经过1至100期后领先（净收益为正）的概率"},
        {text::outlookTitle(5, 0.0025),
         "经过1至5期后领先（净收益为正）的概率（每点误差不超过0.2500%）"},
        {text::trendTitle(0), "各号码开出次数，期望次数与95%随机范围"},
        {text::trendTitle(12), "各号码开出次数，期望次数与95%随机范围（纵轴从12起）"},
    };
    for (const Case &c : cases)
        CHECK(c.text == c.expected);
}

// The prize table in words: every paying level of each play type, its prize in yuan and the exact
// chance from the counts of draws.
TEST_CASE("the prize table as a sheet")
{
    const Sheet sheet = prizeSheet();
    REQUIRE(sheet.sections.size() == 10);
    // 选1: one number, 中1 pays 4.6 yuan; 20 of 80 drawn: exactly a quarter.
    REQUIRE(sheet.sections[0].rows.size() == 1);
    CHECK(textsOf(sheet.sections[0].rows[0]) ==
          std::vector<std::string>{"中1", "4.6", "25.00%（约 1/4）"});
    // 选10: 中10 down to 中5 and 中0, seven levels; the top one floats.
    CHECK(sheet.sections[9].rows.size() == 7);
    CHECK(sheet.sections[9].rows.front()[1].text == "4,995,427.97（浮动）");
    CHECK(sheet.sections[9].rows.back()[0].text == "中0");
}
