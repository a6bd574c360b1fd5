#ifndef LORVIK_WHEELBUILD_H
#define LORVIK_WHEELBUILD_H

#include "core/plan/reduced.h"
#include "fault.h"
#include "wheel.h"

#include <QString>
#include <QVector>

namespace lorvik
{

// A reduced bet as the slip gets it: the set, how its promise was checked, how small a set can
// be and where the set came from.
struct WheelResult {
    enum class Source { Search, Shipped, Kept };

    WheelParams params;
    QVector<WheelTicket> tickets;
    WheelCheck check;
    qint64 lowerBound = 0;
    Source source = Source::Search;
    bool keptBetter = false;  // the search beat every stored set and `kept` now holds it
};

// The better of the shipped set, the set kept on this machine and a search that starts from the
// better of those two (none when a stored set already meets the lower bound; half the time when
// there is one and no start is given). The result is checked whole; a set the search finds that
// beats both stores goes into `kept`.
WheelResult buildWheel(const WheelParams &params, const WheelStore &shipped, WheelStore *kept,
                       const WheelSearch &search, Progress *progress = nullptr);

// The chance that at least `atLeast` of `pool` chosen numbers are among a draw's numbers: how
// often a reduced bet's promise has anything to keep.
double chanceOfAtLeastDrawn(int pool, int atLeast);

// The sets kept on this machine, as their file gave them. A file is written again only when it
// was read whole or is missing: after any fault it is left as it is.
struct KeptWheels {
    WheelStore store;  // the sets read; those of refused lines are left out
    // None (read whole, or `missing`); System: unreadable, with its errno; KeptTooLarge: not read;
    // KeptLinesRefused: how many; Cancelled: read in part.
    Fault fault;
    bool missing = false;  // no file yet: an empty store

    bool readWhole() const { return !fault; }
};

// A kept file is at most this large. The largest the rules allow (every one of the 11,825
// parameter sets with kMostKeptTickets tickets) would be 790 MB, but each kept set is a search run
// at the slip, and over 200 sets of the largest size fit in 16 MB: a larger file is not one this
// program wrote, and it is refused without being read.
constexpr qint64 kMostKeptBytes = 16 * 1024 * 1024;

// Reads the kept file, checking each set's promise with `progress` (a cancel stops the reading).
KeptWheels openKeptWheels(const QString &path, Progress *progress = nullptr);
// Writes the store whole through a SafeFile; the fault ("磁盘已满，缩水没有保存，原文件未改动"),
// or an empty text. A store beyond kMostKeptBytes is not written.
QString writeKeptWheels(const WheelStore &store, const QString &path);

}  // namespace lorvik

#endif
