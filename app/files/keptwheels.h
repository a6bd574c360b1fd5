#ifndef LORVIK_KEPTWHEELS_H
#define LORVIK_KEPTWHEELS_H

// The reduced bets of the engine (core/wheel), with the kept file of the desktop.
#include "core/plan/reduced.h"
#include "core/text/fault.h"
#include "core/wheel/build.h"
#include "core/wheel/kept.h"
#include "core/wheel/shipped.h"

#include <QString>

#include <vector>

namespace lorvik
{

// Reads the kept file, checking each set's promise with `progress` (a cancel stops the reading);
// a file beyond kMostKeptBytes is refused without being read.
KeptWheels openKeptWheels(const QString &path, Progress *progress = nullptr);
// Writes the store whole through a SafeFile: NotSaved (What::Wheels) or KeptFull, the file left
// as it was, or no fault. A store beyond kMostKeptBytes is not written.
Fault writeKeptWheels(const WheelStore &store, const QString &path);
// Keeps a better set found: writes `kept` back when it was read whole or is missing; else
// KeptNotRead, the file left as it was.
Fault keepWheels(const KeptWheels &kept, const QString &path);

}  // namespace lorvik

#endif
