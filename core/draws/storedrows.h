#ifndef LORVIK_CORE_DRAWS_STOREDROWS_H
#define LORVIK_CORE_DRAWS_STOREDROWS_H

#include "core/draws/importing.h"
#include "core/draws/ledger.h"
#include "core/text/fault.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lorvik
{

// Whether `date` is a date as the store keeps it: empty, or yyyy-MM-dd of a real day from 1980
// to 2099, with " HH:mm" or " HH:mm:ss" of a real time after it.
bool isStoredDate(std::string_view date);

// Why a row read back from a store is no draw (StoreBadRow naming the row, its file left for the
// face to fill in), or no fault: a canonical issue, exactly 20 numbers of 01 .. 80 and no stray
// bit, a stored date or none.
Fault storedDrawFault(const StoredDraw &draw);

// The most bytes one 成绩单 entry's plan may take in a store.
constexpr std::int64_t kMaxEntryBytes = std::int64_t(4) << 20;

// StoreEntryTooLarge when the plan's JSON would be over kMaxEntryBytes (a list of many tickets),
// known without building it; else no fault.
Fault ledgerEntrySizeFault(const Plan &plan);

// An entry read back from a store: its issue, its plan's JSON and the figures kept with it.
struct StoredEntry {
    std::string id;  // as the store numbers it, for the fault
    std::string issue;
    std::string_view planJson;
    double expected = 0;
    double standardDeviation = 0;
};

// The entry the row holds, or the fault (StoreBadRow) when its issue is not canonical, its plan
// is no complete plan, or its figures are not finite (a deviation below zero included).
Fault storedEntry(const StoredEntry &row, LedgerEntry &entry);

}  // namespace lorvik

#endif
