#ifndef LORVIK_KEPTWHEELS_H
#define LORVIK_KEPTWHEELS_H

// The reduced bets of the engine (core/wheel), with the kept file of the desktop.
#include "core/plan/reduced.h"
#include "core/wheel/build.h"
#include "core/wheel/kept.h"
#include "core/wheel/shipped.h"
#include "gui/common/fault.h"

#include <QString>

#include <vector>

namespace lorvik
{

// Reads the kept file, checking each set's promise with `progress` (a cancel stops the reading);
// a file beyond kMostKeptBytes is refused without being read.
KeptWheels openKeptWheels(const QString &path, Progress *progress = nullptr);
// Writes the store whole through a SafeFile; the fault ("磁盘已满，缩水没有保存，原文件未改动"),
// or an empty text. A store beyond kMostKeptBytes is not written.
QString writeKeptWheels(const WheelStore &store, const QString &path);

}  // namespace lorvik

#endif
