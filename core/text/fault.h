#ifndef LORVIK_CORE_TEXT_FAULT_H
#define LORVIK_CORE_TEXT_FAULT_H

#include <cstdint>
#include <string>

namespace lorvik
{

// A fault or a refusal as a value: its code and particulars, worded by text::fault alone so that
// every front end says it the same way.
struct Fault {
    enum class Code {
        None,
        System,            // the system refused: `error` is its errno
        NotSaved,          // writing `what` failed with `error`; nothing changed
        Cancelled,         // the player stopped the work
        Empty,             // the file holds nothing
        NoDraws,           // a history of blank lines and comments only
        PlanTooLarge,      // a plan of `size` bytes, over the plan file's `limit`
        KeptTooLarge,      // a kept sets' file of `size` bytes, over its `limit`
        KeptFull,          // the kept sets would take `size` bytes, over the file's `limit`
        KeptLinesRefused,  // `size` lines of the kept sets' file refused
        // A bet the dialogs' values cannot make:
        CoveredBelowPlayType,  // a multiple bet covers fewer numbers than its play type
        BankerDragTooFew,      // bankers and drags together fewer than the play type
        BankerDragPastEighty,  // bankers and drags together more than 80
        BankersFillTheTicket,  // as many bankers as the play type, or more
        SchemeBankersOnly,     // an all-games banker-drag scheme with no drags
        // A promise of a reduced bet that cannot be built, its numbers in `first` and `second`:
        WheelPoolTooLarge,              // more numbers than `first`, the most a set is built over
        WheelFewerNumbersThanPlayType,  // fewer numbers than the play type `first`
        WheelPromiseBelowOne,           // 中 or 保 below 1
        WheelHitsAbovePlayType,         // 保 `first` above the play type `second`
        WheelIfDrawnAboveDrawn,         // 中 `first` above the `second` numbers drawn
        WheelIfDrawnAboveNumbers,       // 中 `first` above the `second` numbers picked
        WheelHitsAboveIfDrawn,          // 保 `first` above 中 `second`
        VerifyPoolTooLarge,  // tickets over `first` numbers, more than `second` can be checked
        RepairTooLarge,      // a repair past the work the greedy way takes on
        FilterPoolTooLarge,  // a filter over `first` numbers, more than `second`
        // Why a plan buys no ticket yet:
        PlanWheelNotBuilt,      // a reduced bet whose set is not built
        PlanNoTickets,          // a ticket list with no ticket
        PlanTicketOutOfRange,   // ticket `first` (1-based) holds a number outside 01 .. 80
        PlanTicketSize,         // ticket `first` holds fewer than 1 or more than 10 numbers
        PlanPlayType,           // a play type outside 选1 .. 选10
        PlanNumbersOutOfRange,  // a number outside 01 .. 80
        PlanTooFewNumbers,      // fewer numbers than the play type `first`
        PlanBankerDragOfOne,    // a banker-drag bet of 选1
        PlanBankerIsDrag,       // a number both banker and drag
        PlanNoBanker,           // a banker-drag bet without a banker
        PlanTooManyBankers,     // more bankers than `first`
        PlanBankerDragTooFew,   // bankers and drags together fewer than `first`
        // Numbers as typed, the text at fault in `token`:
        NumbersNotANumber,  // a token that is no number
        NumbersOutOfRange,  // a number outside 01 .. 80
        NumbersRepeated,    // a number typed twice
        NumberIsBanker,     // a drag typed that is a banker already: `first`
        NumberIsDrag,       // a banker typed that is a drag already: `first`
        DrawNotANumber,     // the same faults of a draw
        DrawOutOfRange,
        DrawRepeated,
        DrawTooFew,   // a draw of `first` numbers, fewer than 20
        DrawTooMany,  // a draw of `first` numbers, more than 20
        // A line of a store of reduced bets left out:
        WheelLineUnreadable,  // not "v p m t:" and tickets
        WheelLineRefused,     // parameters that cannot be built
        WheelLineNotHex,      // a ticket that is not a hexadecimal mask
        WheelLineTooLong,     // more than `limit` tickets
        WheelLineMisfit,      // tickets that are not `first` (the play type) of `second` numbers
        WheelLineBroken,      // a set that does not keep its promise
        // Files read, at the `place` a fault names:
        UnknownEncoding,     // bytes that are no UTF-8, with no decoder for them
        TicketFileTooLarge,  // a ticket list of `size` bytes, over `limit`
        TicketTextTooLarge,  // a ticket list's text over `limit` bytes
        PlanFileTooLarge,    // a plan file over `limit` bytes
        HistoryTooLarge,     // a history over `first` lines or `limit` bytes
        NotAPlan,            // no JSON object of the plan format
        PlanNewerVersion,    // a plan of version `first`, newer than this program's
        PlanFieldMissing,    // the field `token` is missing
        PlanVersionNotPositive,
        PlanKindUnknown,         // a kind other than version 1's
        PlanKindUnknownReduced,  // a kind other than version 2's
        PlanPlayTypeField,       // a play type outside 1 .. 10
        PlanIfDrawnRange,        // 中 outside 1 .. `first`
        PlanHitsRange,           // 保 outside 1 .. `first`
        PlanTicketsNotAList,
        PlanTicketsEmpty,
        PlanListNotNumbers,    // a field that should list numbers does not
        PlanListOutOfRange,    // the number `token` outside 01 .. 80
        PlanListRepeated,      // the number `token` twice
        TicketOneToTen,        // a ticket of fewer than 1 or more than 10 numbers
        ReducedTicketSize,     // a ticket of a reduced bet without its `first` numbers
        ReducedTicketOutside,  // a ticket of a reduced bet outside its numbers
        TicketLineTooLong,     // a line of a ticket list too long for a ticket
        TicketListTooLong,     // a ticket list of more than `first` tickets
        NoTickets,             // a ticket list of blank lines and comments only
        HistoryLineTooLong,
        HistoryBadDate,        // `token` is no day
        HistoryBadTime,        // `token` is no time of day
        HistoryAfterDate,      // `first` numbers after the date
        HistoryAfterIssue,     // `first` numbers after the issue number
        HistoryFieldCount,     // `first` fields
        HistoryRepeatedIssue,  // the issue `token` given first on line `first`
        SinkFailed,            // the bytes could not be written; the writer names its own fault
        // The draw store, its file in `token`; what was being done, a StoreWork, in `first`:
        StoreCannotOpen,      // the system refused to open or make the file: `error`
        StoreDamaged,         // the file fails its integrity check, or SQLite finds it corrupt
        StoreForeign,         // a file that is no draw store of this program
        StoreNewer,           // a store of schema `second`, newer than this program's
        StoreBadRow,          // a row that is no valid draw or entry: a StoreRow in `second`,
                              // the issue or the entry's number in `field`
        StoreBusy,            // another program holds the store
        StoreNotSaved,        // writing failed with `error`; the store is as it was
        StoreQuotaFull,       // the browser's storage is full; nothing written
        StoreEntryTooLarge,   // an entry of `size` bytes, over `limit`
        StoreNothingRemoved,  // the entry to remove was gone already
        StoreCancelled,       // the player stopped the write; nothing written
        IssueNotANumber,      // an issue typed that is no number: `token`
        WorkOutOfMemory,      // a task ran out of memory and stopped
        WorkFailed,           // a task stopped on an unexpected fault: `token`
        NotARegularFile,      // a device, a pipe or a folder where a file was asked for
        HistoryBadIssue,      // the issue `token` of a history line is no number
        HistoryShortIssue,    // `token`, one or two digits, then 20 numbers: 21 numbers or an issue
        HistoryWrongWeekday,  // the day `token` is weekday `second`, written `first` (0: Sunday)
        SlipTooLarge,         // a slip of `size` tickets, over the `limit` the browser keeps
        SlipNotKept,          // the browser's storage refused the slip
        KeptNotRead,          // a better set not kept, the kept sets' file not read whole: why,
                              // the fault of reading it with its code in `first`
        PastedNoDraws,        // 粘贴开奖 with no text on the clipboard
        LedgerEmpty,          // no 成绩单 entry to remove
        SettlingCancelled,    // the 成绩单 not settled; what was done before in `token`, if any
        PictureNotMade,       // the charts could not be drawn into a picture
        WorkerFailed,         // the page's worker stopped without saying why
        WorkBusy,             // a task asked while another runs
    };
    // What the store was doing when it failed.
    enum StoreWork { StoreOpening = 0, StoreAddingDraws, StoreRecording, StoreRemoving };
    // Which kind of row of the store is invalid.
    enum StoreRow { StoreRowIssue = 0, StoreRowNumbers, StoreRowDate, StoreRowEntry };
    // Where in a file: a line, a ticket of a plan file's list, or a field of a plan file.
    enum class Place { None, Line, Ticket, Field };
    // What was being written, for NotSaved; for the store's faults, BrowserDraws when the store
    // is the page's, kept by the browser rather than in a file.
    enum class What { Plan, Tickets, Picture, Wheels, BrowserDraws };

    Code code = Code::None;
    int error = 0;
    What what = What::Plan;
    bool existed = false;  // NotSaved: a file was under the name and is left as it was
    std::int64_t size = 0;
    std::int64_t limit = 0;
    int first = 0;  // a refusal's particulars
    int second = 0;
    std::string token;  // the text at fault, shortened
    Place place = Place::None;
    int position = 0;   // Line and Ticket, from 1
    std::string field;  // Field

    explicit operator bool() const { return code != Code::None; }

    static Fault of(Code code)
    {
        Fault fault;
        fault.code = code;
        return fault;
    }
    static Fault refusal(Code code, int first = 0, int second = 0)
    {
        Fault fault;
        fault.code = code;
        fault.first = first;
        fault.second = second;
        return fault;
    }
    static Fault at(Code code, std::string token)
    {
        Fault fault;
        fault.code = code;
        fault.token = std::move(token);
        return fault;
    }
    static Fault system(int error)
    {
        Fault fault = of(Code::System);
        fault.error = error;
        return fault;
    }
    static Fault notSaved(What what, int error, bool existed)
    {
        Fault fault = of(Code::NotSaved);
        fault.error = error;
        fault.what = what;
        fault.existed = existed;
        return fault;
    }
    static Fault placed(Fault fault, Place place, int at)
    {
        fault.place = place;
        fault.position = at;
        return fault;
    }
    static Fault inField(Fault fault, std::string field)
    {
        fault.place = Place::Field;
        fault.field = std::move(field);
        return fault;
    }
    static Fault store(Code code, std::string file, int work = StoreOpening)
    {
        Fault fault;
        fault.code = code;
        fault.token = std::move(file);
        fault.first = work;
        return fault;
    }
    static Fault sized(Code code, std::int64_t size, std::int64_t limit = 0)
    {
        Fault fault;
        fault.code = code;
        fault.size = size;
        fault.limit = limit;
        return fault;
    }
    // KeptNotRead, holding `read`, the fault of reading the kept sets' file.
    static Fault keptNotRead(Fault read)
    {
        read.first = int(read.code);
        read.code = Code::KeptNotRead;
        return read;
    }
};

}  // namespace lorvik

namespace lorvik::text
{

// The fault in the player's words, in UTF-8: "没有权限", "磁盘已满，方案没有保存，原文件未改动", …;
// an empty text for none.
std::string fault(const Fault &fault);

// What an errno means, in short: "磁盘已满", "没有权限", "磁盘是只读的", …
std::string systemError(int error);

// A fault found on a line of a text, with the line's number: "line 3: a ticket that is not a
// hexadecimal mask".
std::string lineFault(int line, const Fault &fault);

// A history that could not be read, with where it came from: "无法读取“draws.csv”中的开奖号码：\n
// 第3行：…", the clipboard's for an empty `file`.
std::string drawsNotRead(const Fault &fault, const std::string &file);

}  // namespace lorvik::text

#endif
