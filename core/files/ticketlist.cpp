/*
 * Reads a ticket list line by line into a plan, and writes a plan's tickets out in a form the
 * reader takes. Reading gets each line from Lines and tries the quick ASCII parser, falling back
 * on the full one for everything it cannot settle, faults included. Writing fills one buffer and
 * hands it to the sink in pieces, with progress and cancel looked at every kExportReportEvery
 * tickets. exportSize counts the bytes of the same layout, so the two must change together.
 */
#include "core/files/ticketlist.h"

#include "core/files/lines.h"
#include "core/plan/parse.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace lorvik
{

namespace
{

constexpr std::int64_t kExportReportEvery = 1 << 18;

bool isAsciiTokenChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// A ticket line of plain ASCII as 导出 writes it; false sends the line to the full parser.
bool quickTicket(std::string_view text, NumberSet &ticket)
{
    ticket = NumberSet();
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
            return false;
        if (!isAsciiTokenChar(c)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && isAsciiTokenChar(static_cast<unsigned char>(text[i])))
            ++i;
        // Letters join a token with the digits beside them, so "3x" is no number here and goes to
        // the full parser instead of being read as 3. Repeats and numbers out of range go the same
        // way, as this parser has no faults of its own to give.
        const int value = slipNumber(text.substr(start, i - start));
        if (value <= 0 || ticket.contains(value))
            return false;
        ticket.insert(value);
        ++count;
    }
    return count >= 1 && count <= kPlayTypes;
}

// The ticket of a line, or its fault.
Fault ticketOf(std::string_view line, NumberSet &ticket)
{
    if (quickTicket(line, ticket))
        return {};
    const NumbersParse parsed = parseNumbers(line);
    if (parsed.fault)
        return parsed.fault;
    if (parsed.numbers.size() < 1 || parsed.numbers.size() > std::size_t(kPlayTypes))
        return Fault::of(Fault::Code::TicketOneToTen);
    // Replaces whatever the quick parser had put in before it gave up.
    ticket = NumberSet::of(parsed.numbers);
    return {};
}

}  // namespace

PlanRead planFromTicketText(std::string_view text, std::size_t from, int linesBefore,
                            Progress *progress)
{
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    Lines lines(text, from, linesBefore, progress);
    std::string_view line;
    bool tooLong = false;
    while (lines.next(line, tooLong)) {
        const auto atLine = [&](Fault fault) {
            return planReadFault(Fault::placed(fault, Fault::Place::Line, lines.number()));
        };
        if (std::int64_t(lines.read()) > kMaxTicketTextBytes)
            return planReadFault(
                Fault::sized(Fault::Code::TicketTextTooLarge, 0, kMaxTicketTextBytes));
        if (tooLong)
            return atLine(Fault::of(Fault::Code::TicketLineTooLong));
        if (isSkippedLine(line))
            continue;
        // Tested after blank lines and comments are skipped, so only ticket lines count towards
        // the limit.
        if (plan.tickets.size() >= std::size_t(kMaxTicketLines))
            return atLine(Fault::refusal(Fault::Code::TicketListTooLong, kMaxTicketLines));
        NumberSet ticket;
        if (const Fault fault = ticketOf(line, ticket))
            return atLine(fault);
        // Room for as many lines as long as the first one.
        if (plan.tickets.empty())
            plan.tickets.reserve(std::min<std::size_t>(
                kMaxTicketLines, (text.size() - from) / (line.size() + 1) + 16));
        plan.tickets.push_back(ticket);
    }
    // next() returns false for a cancel as for the end; without this test the tickets read so far
    // would pass as the whole list.
    if (lines.cancelled())
        return planReadFault(Fault::of(Fault::Code::Cancelled));
    if (plan.tickets.empty())
        return planReadFault(Fault::of(Fault::Code::NoTickets));
    return PlanRead{plan, {}};
}

std::int64_t exportSize(const Plan &plan)
{
    if (incompleteReason(plan))
        return 0;
    if (plan.kind != Plan::Kind::Tickets)
        return ticketCount(plan) * 3 * plan.playType;  // "NN" and a space or the line end
    std::int64_t size = 0;
    for (const NumberSet &ticket : plan.tickets)
        size += 3 * ticket.size();
    return size;
}

Fault writeTickets(const Plan &plan, const ByteSink &sink, Progress *progress)
{
    if (Fault reason = incompleteReason(plan))
        return reason;
    static const auto digits = [] {
        std::array<std::array<char, 3>, kNumbers + 1> table{};
        for (int n = 0; n <= kNumbers; ++n)
            table[std::size_t(n)] = {char('0' + n / 10), char('0' + n % 10), ' '};
        return table;
    }();
    constexpr int kLineMax = 3 * kPlayTypes;
    std::vector<char> buffer(1 << 20);
    char *const begin = buffer.data();
    // A ticket of at most kPlayTypes numbers takes no more than kLineMax bytes, and `out` is never
    // past this mark when one starts, so `put` needs no test for room.
    char *const flushAt = begin + buffer.size() - kLineMax;
    char *out = begin;
    bool sinkFailed = false;
    bool cancelled = false;
    const auto flush = [&] {
        sinkFailed = !sink(begin, std::size_t(out - begin));
        out = begin;
    };
    const auto put = [&](std::uint64_t bits, int first) {
        // Takes the lowest set bit and clears it, so the numbers come out ascending: bits 0 and 2
        // with `first` 1 give "01 03 ".
        for (; bits != 0; bits &= bits - 1) {
            std::memcpy(out, digits[std::size_t(__builtin_ctzll(bits) + first)].data(), 3);
            out += 3;
        }
    };

    // A list, checked above, is written as it is, without a second look at each ticket.
    const bool list = plan.kind == Plan::Kind::Tickets;
    const std::int64_t total = list ? std::int64_t(plan.tickets.size()) : ticketCount(plan);
    std::int64_t done = 0;
    const auto write = [&](const NumberSet &ticket) {
        put(ticket.low, 1);
        put(ticket.high, 65);
        // Turns the space after the last number into the LF; the ticket must hold at least one
        // number for that byte to be its own.
        out[-1] = '\n';
        if (out > flushAt) {
            flush();
            if (sinkFailed)
                return false;
        }
        if (++done % kExportReportEvery == 0 && progress) {
            progress->report(done, total);
            cancelled = progress->cancelled();
        }
        return !cancelled;
    };
    if (list) {
        for (const NumberSet &ticket : plan.tickets)
            if (!write(ticket))
                break;
    } else {
        forEachTicket(plan, write);
    }
    if (cancelled)
        return Fault::of(Fault::Code::Cancelled);
    // Writes what the buffer still holds. A cancel has returned before this, so the sink keeps the
    // pieces it was given and the rest is dropped.
    if (!sinkFailed)
        flush();
    if (sinkFailed)
        return Fault::of(Fault::Code::SinkFailed);
    if (progress)
        progress->report(total, total);
    return {};
}

}  // namespace lorvik
