#ifndef LORVIK_PLANFILE_H
#define LORVIK_PLANFILE_H

#include "core/plan/plan.h"
#include "core/plan/progress.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QVector>

#include <optional>

namespace lorvik
{

// A plan file is JSON: {"format": "lorvik-plan", "version": 1, "kind": "fushi" | "dantuo" |
// "tickets", "playType": 5, "numbers": [...], "bankers": [...], "drags": [...],
// "tickets": [[...], ...]}, with only the fields its kind needs.
QByteArray planJson(const Plan &plan);

// The exact size of planJson(plan), counted without building it.
qint64 planJsonSize(const Plan &plan);

// Writes the plan through a SafeFile: the file under `path` is either the whole new plan or as it
// was. A plan over the plan file's limit is refused before its text is built. Returns an empty
// text, or what went wrong ("磁盘已满，方案没有保存，原文件未改动"). Safe to call from a worker
// thread.
QString savePlan(const Plan &plan, const QString &path);

// Reads a plan file, or a ticket list as 导出 writes it (one ticket a line), in UTF-8 or in
// UTF-16 with a byte order mark. Everything is checked; `error` names the place ("第3注：号码“0”
// 超出01–80", "不是Lorvik方案文件", "版本2的方案需要更新的程序"). Files larger than any plan
// can be are refused without being read whole. openPlan's error is the fault alone ("没有权限"):
// the caller names the file.
struct PlanRead {
    std::optional<Plan> plan;
    QString error;
};
// A ticket list reports the bytes read to `progress` and stops on its cancel ("已取消").
PlanRead readPlan(QIODevice &device, Progress *progress = nullptr);
PlanRead openPlan(const QString &path, Progress *progress = nullptr);

// Writes every ticket of the plan, one a line as numbersText writes it, UTF-8 with LF, through a
// SafeFile and in constant memory. A cancel or a failure leaves no file under `path` (and an
// existing one as it was). Returns an empty text, "已取消", or what went wrong
// ("磁盘已满，单式票没有保存，没有写出文件").
QString exportTickets(const Plan &plan, const QString &path, Progress *progress = nullptr);

// The size in bytes that exportTickets would write.
qint64 exportSize(const Plan &plan);

// A file of draws, one a line: an optional issue number (digits, or 第…期), an optional date
// (2026-01-01, 2026/1/1, 2026年1月1日, or 20260101 after an issue number) and time (21:30 or
// 21:30:00), then the 20 numbers; separators spaces, commas, tabs or semicolons, so a CSV or TSV
// with one number a column reads too. A line without an issue number, date or time takes any
// first field of 21 as its id. Blank lines, lines starting with # and header lines (no field of
// digits alone, or a first line that is no draw and starts with a word) are skipped. UTF-8,
// GB18030, or UTF-16 with a byte order mark. Draws with an issue number come in issue order; a
// repeated issue is a rejected line. Lines that are not a valid draw are kept with their number and
// the reason. A file without bytes or without any draw line is an error ("文件是空的",
// "文件中没有开奖号码"); openHistory's error is the fault alone.
struct Draw {
    QString id;  // the issue number without 第/期, or the line number when the file gives none
    NumberSet numbers;
    QString date{};  // yyyy-MM-dd, with " HH:mm" or " HH:mm:ss" when a time is given
};
struct RejectedLine {
    int line;
    QString reason;
};
struct HistoryRead {
    QVector<Draw> draws;
    QVector<RejectedLine> rejected;
    QString error;  // a file that cannot be read at all, or has no draw lines
};
// Reports the bytes read to `progress` and stops on its cancel ("已取消").
HistoryRead readHistory(QIODevice &device, Progress *progress = nullptr);
HistoryRead openHistory(const QString &path, Progress *progress = nullptr);
// Draws as text, e.g. pasted from the clipboard, read as readHistory reads a file.
HistoryRead readHistoryText(const QString &text, Progress *progress = nullptr);

// The plan checked against each draw in turn: winning tickets, the draw's winnings and cost and
// the running sums of both, all exact in fen. Closed form per draw for multiple and banker-drag
// plans. Stops early, with the rows done so far, when the progress is cancelled.
struct HistoryRow {
    QString id;
    QString date;
    qint64 winningTickets = 0;
    Fen prize = 0;
    Fen cost = 0;
    Fen prizeSoFar = 0;
    Fen costSoFar = 0;
};
QVector<HistoryRow> checkHistory(const Plan &plan, const QVector<Draw> &draws,
                                 Progress *progress = nullptr);

}  // namespace lorvik

#endif
