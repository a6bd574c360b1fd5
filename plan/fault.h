#ifndef LORVIK_FAULT_H
#define LORVIK_FAULT_H

#include <QString>

#include <cstdint>

namespace lorvik
{

// A fault of a file as a value: its code and particulars, worded by faultText alone so that every
// front end says it the same way. Free of Qt types.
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
    };
    // What was being written, for NotSaved.
    enum class What { Plan, Tickets, Picture, Wheels };

    Code code = Code::None;
    int error = 0;
    What what = What::Plan;
    bool existed = false;  // NotSaved: a file was under the name and is left as it was
    std::int64_t size = 0;
    std::int64_t limit = 0;

    explicit operator bool() const { return code != Code::None; }

    static Fault system(int error) { return {Code::System, error}; }
    static Fault notSaved(What what, int error, bool existed)
    {
        return {Code::NotSaved, error, what, existed};
    }
    static Fault sized(Code code, std::int64_t size, std::int64_t limit = 0)
    {
        Fault fault;
        fault.code = code;
        fault.size = size;
        fault.limit = limit;
        return fault;
    }
};

// The fault in the player's words: "没有权限", "磁盘已满，方案没有保存，原文件未改动", …; an
// empty text for none.
QString faultText(const Fault &fault);

// What an errno means, in short: "磁盘已满", "没有权限", "磁盘是只读的", …
QString systemErrorText(int error);

}  // namespace lorvik

#endif
