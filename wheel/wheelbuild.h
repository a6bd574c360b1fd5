#ifndef LORVIK_WHEELBUILD_H
#define LORVIK_WHEELBUILD_H

// The reduced bets of the engine (core/wheel), with the plans and the kept file of the desktop.
#include "core/wheel/build.h"
#include "core/wheel/kept.h"
#include "core/wheel/shipped.h"
#include "fault.h"
#include "plan.h"

#include <QString>

#include <vector>

namespace lorvik
{

// The parameters of a reduced-bet plan, and the plan of a set built over `numbers`.
WheelParams wheelParamsOf(const Plan &plan);
Plan reducedPlan(const Plan &promised, const std::vector<WheelTicket> &tickets);
// The numbers of a mask over the pool's positions (bit i: the i-th smallest number).
NumberSet numbersOfMask(const NumberSet &pool, WheelTicket mask);
// The set of a reduced-bet plan as masks over its numbers.
std::vector<WheelTicket> wheelTicketsOf(const Plan &plan);

// Reads the kept file, checking each set's promise with `progress` (a cancel stops the reading);
// a file beyond kMostKeptBytes is refused without being read.
KeptWheels openKeptWheels(const QString &path, Progress *progress = nullptr);
// Writes the store whole through a SafeFile; the fault ("磁盘已满，缩水没有保存，原文件未改动"),
// or an empty text. A store beyond kMostKeptBytes is not written.
QString writeKeptWheels(const WheelStore &store, const QString &path);

}  // namespace lorvik

#endif
