#ifndef LORVIK_PLANFILES_H
#define LORVIK_PLANFILES_H

#include "core/files/encoding.h"
#include "core/files/history.h"
#include "core/files/historycheck.h"
#include "core/files/planread.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"
#include "core/text/fault.h"

#include <QString>

namespace lorvik
{

// The desktop's files: the engine's formats read from and written to files on disk. Faults of
// the system are named alone ("没有权限"): the caller names the file. All of these are safe to call
// from a worker thread.

// Writes the plan file through a SafeFile: the file under `path` is either the whole new plan or
// as it was. A plan over the plan file's limit is refused before its text is built. Returns no
// fault, or what went wrong ("磁盘已满，方案没有保存，原文件未改动").
Fault savePlan(const Plan &plan, const QString &path);

// Reads a plan file or a ticket list. A file larger than any plan can be is refused from its
// size, without being read whole.
PlanRead openPlan(const QString &path, Progress *progress = nullptr);

// Writes every ticket of the plan, one a line, through a SafeFile and in constant memory. A
// cancel or a failure leaves no file under `path` (and an existing one as it was). Returns no
// fault, Cancelled, or what went wrong ("磁盘已满，单式票没有保存，没有写出文件").
Fault exportTickets(const Plan &plan, const QString &path, Progress *progress = nullptr);

// Reads a file of draws, lines in GB18030 included; one larger than a history can be is refused
// from its size.
HistoryRead openHistory(const QString &path, Progress *progress = nullptr);

// Draws as text, e.g. pasted from the clipboard, read as a file of draws is.
HistoryRead readHistoryText(const QString &text, Progress *progress = nullptr);

// Reads lines that are no UTF-8 as GB18030, as Chinese spreadsheet programs write them.
LegacyDecoder gb18030Decoder();

}  // namespace lorvik

#endif
