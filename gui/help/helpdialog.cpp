/*
 * Builds the help window from a table of titles and HTML texts compiled into the program. One loop
 * adds each title to a list and its text to a stack of browsers, so a row number in the list is
 * also the page number in the stack. A single signal connection then switches the page when
 * another row is selected. All of it happens in the constructor.
 */
#include "gui/help/helpdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

// Both strings must be UTF-8, because the constructor decodes them with fromUtf8.
struct Page {
    const char *title;
    const char *html;
};

// The order here is the order of the list, and a further entry needs no other change. Adjacent
// literals join with nothing between them, so even a tag may run from one line into the next.
const Page kPages[] = {
    {"开奖历史的格式",
     "<h3>开奖历史的格式</h3>"
     "<p>历史对奖读取文本文件（.txt、.csv），或用“粘贴开奖”读取剪贴板中的文字。每行一期：</p>"
     "<ul><li>期号（可省略）：数字，或“第2026001期”；</li>"
     "<li>日期（可省略）：2026-01-01、2026/1/1、20260101 或 2026年1月1日，其后可有时间；</li>"
     "<li>20个开奖号码（01至80，各不相同），以空格、逗号、分号或制表符分隔，"
     "或每个号码一列。</li></ul>"
     "<p>例如：</p><p style=\"font-family: monospace\">2026001, 2026-01-01, 03 08 12 19 21 25 30 "
     "33 38 41 44 47 50 56 59 63 67 70 72 78</p>"
     "<p>第一行若是“期号,日期,号码1,…”之类的表头，会被跳过。文件可以是UTF-8（有无BOM均可）"
     "或电子表格软件常用的GB18030编码。有期号的各期按期号排序；同一期号出现两次时，"
     "程序指出这两行并拒绝读取。无法识别的行会列出行号和原因，并询问是否用其余各期对奖。</p>"},
    {"缩水：中m保t",
     "<h3>缩水：中m保t</h3>"
     "<p>缩水从所选的v个号码中挑出一部分单式票，代替全部组合（复式）。"
     "“中m保t”的承诺是：<b>如果开出的20个号码中至少有m个在所选的v个号码之中</b>，"
     "那么这些票里至少有一注中t个号码。</p>"
     "<p>所选号码开出少于m个时，这个承诺不成立，可能一注也不中。"
     "承诺只说至少有一注中t个，不保证更高的奖级；奖金仍按每注的中奖号码数计算。</p>"
     "<p>生成缩水后，程序在全部开出情况上逐一核对承诺，未通过验证的缩水不会采用。"
     "表中同时给出理论下界：任何满足同一承诺的缩水都不少于这个注数。</p>"
     "<p><b>验证缩水</b>检查选号区上的任何单式票（生成的、打开的或用“粘贴注”"
     "从别处复制来的旋转矩阵）是否兑现“中m保t”，范围是这些票用到的号码。"
     "不成立时列出不成立的情况数和前10种；<b>修补</b>补上尽量少的注，使承诺成立。</p>"
     "<p><b>条件过滤</b>按和值、奇偶、大小等条件删去复式中的一部分注。"
     "过滤不改变每元的期望回报；它减少的是注数，也减少中奖机会。"
     "过滤后的表格把留下的注与整个复式逐项对比。</p>"},
    {"开奖、走势与成绩单",
     "<h3>开奖、走势与成绩单</h3>"
     "<p>“开奖”菜单把开奖号码存在本机：导入开奖读取文件，粘贴开奖读取剪贴板，"
     "同一期号只存一次，期号相同而号码不同时会指出该期并保留原来的号码。</p>"
     "<p><b>号码走势</b>列出每个号码的开出次数、期望次数和95%随机范围："
     "纯随机开奖时，每个号码的次数有95%的可能落在这个范围内，所以80个号码中有几个落在外面很正常。"
     "χ²检验判断全部次数是否与随机开奖相符；遗漏期数与随机开奖的几何分布对比。"
     "<b>每期每个号码被开出的概率都是25%，与过去的走势无关</"
     "b>：冷号不会“该出”，热号也不会“更容易出”。</p>"
     "<p><b>记入成绩单</b>（选号区的按钮，或“开奖”菜单）把选号区的方案记为某一期已买；"
     "该期开奖号码存入后自动结算，列出各奖级中了几注、多少钱；记错的记录可用“删除成绩单记录”删去。"
     "成绩单给出实际返奖率、期望返奖率，以及两者之差是否在正常波动范围内。</p>"},
    {"分析：期数与分位",
     "<h3>分析：期数与分位</h3>"
     "<p><b>期数</b>：设想每期都买同一方案，连续买这么多期。分析给出这些期合计的净收益"
     "（中奖金额减去投注额）的分布。</p>"
     "<ul><li><b>领先的概率</b>：这些期之后净收益为正的概率；</li>"
     "<li><b>净收益中位数</b>：一半的可能少于它，一半的可能多于它；</li>"
     "<li><b>5%分位</b>：只有5%的可能比它更差；</li>"
     "<li><b>95%分位</b>：只有5%的可能比它更好。</li></ul>"
     "<p>这些都是方案可能达到的实际金额。期数较多时，数值附有“±”，"
     "表示计算误差的上限；图表标题中也注明每点的误差上限。"
     "每期开奖相互独立，过去的结果不影响以后的开奖。</p>"},
    {"数字如何核实",
     "<h3>数字如何核实</h3>"
     "<ul><li>注数和金额是精确的整数运算，奖金按分计算，不四舍五入到元；</li>"
     "<li>号码池不超过24个号码时，分析逐一计算号码池的每一种开出情况，结果精确；"
     "更大的号码池用模拟开奖估计，并注明误差范围；</li>"
     "<li>最大可能中奖金额由搜索证明；搜索未能在限定时间内证明时，"
     "程序写明“模拟中见到的最大中奖金额”并给出可证明的上限；</li>"
     "<li>缩水的承诺在全部情况上逐一验证；</li>"
     "<li>程序的测试用独立的方法（穷举小型游戏、精确分数、128位整数）核对这些数字。</li></ul>"},
};

}  // namespace

HelpDialog::HelpDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(QStringLiteral("使用帮助"));
    auto *topics = new QListWidget;
    topics->setObjectName(QStringLiteral("listHelpTopics"));
    auto *pages = new QStackedWidget;
    // Title and page go in during the same pass: entry 2 becomes row 2 of the list and index 2 of
    // the stack.
    for (const Page &page : kPages) {
        topics->addItem(QString::fromUtf8(page.title));
        auto *text = new QTextBrowser;
        text->setHtml(QString::fromUtf8(page.html));
        pages->addWidget(text);
    }
    // Measured only now, because the hint comes from the titles already added. With a hint of 120
    // and a frame of 1 the limit is 120 + 4 + 16 = 140 pixels.
    topics->setMaximumWidth(topics->sizeHintForColumn(0) + 4 * topics->frameWidth() + 16);
    connect(topics, &QListWidget::currentRowChanged, pages, &QStackedWidget::setCurrentIndex);
    // Selected after connecting, so the first choice reaches the stack by the same path as later
    // ones.
    topics->setCurrentRow(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    // Close has the reject role, so its click arrives as rejected rather than accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addWidget(topics);
    // The stretch of 1 gives spare width to the pages, not the list.
    row->addWidget(pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);
    resize(640, 420);
}
