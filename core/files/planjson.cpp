/*
 * Writes a plan as JSON in a fixed layout, counts the bytes of a ticket list in that layout
 * without building it, and reads a plan back. Reading goes from format to version to kind, and
 * then to the fields of that kind, each looked up by key in the member list of the top object.
 * numbersOf returns a fault without its place, and its callers add the field or the ticket's
 * position. The first fault ends the reading, and keys that are not looked up are ignored.
 */
#include "core/files/planjson.h"

#include "core/files/encoding.h"
#include "core/files/json.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>
#include <vector>

namespace lorvik
{

namespace
{

const char kFormat[] = "lorvik-plan";
// Version 2 added the reduced kind; other plans are still written as version 1, which every
// earlier program reads.
constexpr int kVersion = 2;
constexpr int kReducedVersion = 2;

// A ticket of a list starts a line of its own; the list ends on one.
const char kTicketLine[] = "\n        ";
const char kTicketsEnd[] = "\n    ]";

void appendNumbers(std::string &out, const NumberSet &set)
{
    out += '[';
    bool first = true;
    for (int number : set.numbers()) {
        if (!first)
            out += ", ";
        out += std::to_string(number);
        first = false;
    }
    out += ']';
}

// ---- Reading ---------------------------------------------------------------------------------

using Members = std::vector<std::pair<std::string, json::Value>>;

// The result points into `members` and is good only as long as they are; null means that the key
// is missing.
const json::Value *find(const Members &members, std::string_view key)
{
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const auto &member) { return member.first == key; });
    return found == members.end() ? nullptr : &found->second;
}

// A value as a fault quotes it: a string's first 12 characters, a number in full.
std::string quoted(const json::Value &value)
{
    switch (value.type) {
    case json::Value::Type::String:
        return shortText(json::string(value), std::string::npos, 12);
    case json::Value::Type::Number: {
        std::ostringstream out;
        // The classic locale gives a point for decimals and no grouping of digits, whatever the
        // program's locale; with 17 digits two different doubles never look alike.
        out.imbue(std::locale::classic());
        out.precision(17);
        out << json::number(value);
        return out.str();
    }
    case json::Value::Type::Bool:
        return json::boolean(value) ? "true" : "false";
    case json::Value::Type::Array:
        return "[…]";
    case json::Value::Type::Object:
        return "{…}";
    case json::Value::Type::Null:
        break;
    }
    return "null";
}

// Goes by the value, not the spelling: 5, 5.0 and 5e0 all pass, 5.5 does not.
bool isInteger(const json::Value &value)
{
    if (value.type != json::Value::Type::Number)
        return false;
    const double d = json::number(value);
    return std::floor(d) == d;
}

bool integerOf(const json::Value *value, int low, int high, int &out)
{
    if (!value || !isInteger(*value))
        return false;
    const double d = json::number(*value);
    // The range is tested on the double, as converting one that int cannot hold is undefined; on
    // failure `out` keeps its old value.
    if (!(d >= low && d <= high))
        return false;
    out = int(d);
    return true;
}

// A list of distinct numbers 01 .. 80; the fault without its place.
Fault numbersOf(const json::Value &value, NumberSet &out)
{
    if (value.type != json::Value::Type::Array)
        return Fault::of(Fault::Code::PlanListNotNumbers);
    out = NumberSet();
    Fault fault;
    // Each element is tested for type, then range, then repeat, and the first fault ends the walk:
    // 5.5 is not a number here, 81 is out of range, and a second 5 is a repeat. An empty list has
    // no fault and gives an empty set.
    json::forEachElement(value, [&](const json::Value &element) {
        int number = 0;
        if (!isInteger(element))
            fault = Fault::at(Fault::Code::NumbersNotANumber, quoted(element));
        else if (!integerOf(&element, 1, kNumbers, number))
            fault = Fault::at(Fault::Code::PlanListOutOfRange, quoted(element));
        else if (out.contains(number))
            fault = Fault::at(Fault::Code::PlanListRepeated, std::to_string(number));
        out.insert(number);
        return !fault;
    });
    return fault;
}

Fault missing(std::string field)
{
    return Fault::at(Fault::Code::PlanFieldMissing, std::move(field));
}

Fault fieldNumbers(const Members &members, const std::string &field, NumberSet &out)
{
    const json::Value *value = find(members, field);
    if (!value)
        return missing(field);
    const Fault fault = numbersOf(*value, out);
    return fault ? Fault::inField(fault, field) : fault;
}

Fault fieldPlayType(const Members &members, int &playType)
{
    const json::Value *value = find(members, "playType");
    if (!value)
        return missing("playType");
    if (!integerOf(value, 1, kPlayTypes, playType))
        return Fault::of(Fault::Code::PlanPlayTypeField);
    return {};
}

// The list of tickets; `wrongWith(ticket)` says what is wrong with one.
template <typename Check>
Fault fieldTickets(const Members &members, Check wrongWith, std::vector<NumberSet> &out)
{
    const json::Value *value = find(members, "tickets");
    if (!value)
        return missing("tickets");
    if (value->type != json::Value::Type::Array)
        return Fault::of(Fault::Code::PlanTicketsNotAList);
    Fault fault;
    json::forEachElement(*value, [&](const json::Value &element) {
        NumberSet ticket;
        fault = numbersOf(element, ticket);
        if (!fault)
            fault = wrongWith(ticket);
        // Only sound tickets are added, so the count so far plus one is the position of this one:
        // a fault after two good tickets is in ticket 3.
        if (fault)
            fault = Fault::placed(fault, Fault::Place::Ticket, int(out.size()) + 1);
        else
            out.push_back(ticket);
        return !fault;
    });
    return fault;
}

// A reduced bet: its play type, its numbers, the promise and tickets of the play type drawn
// from the numbers. Whether the tickets keep the promise is the checker's to say.
PlanRead reducedFromJson(const Members &members)
{
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    // The order matters: the pool size bounds ifDrawn, the play type and ifDrawn bound hits, and
    // each ticket is held against the play type and the pool.
    Fault fault = fieldPlayType(members, plan.playType);
    if (!fault)
        fault = fieldNumbers(members, "numbers", plan.numbers);
    if (fault)
        return planReadFault(fault);
    const json::Value *ifDrawn = find(members, "ifDrawn");
    const int pool = plan.numbers.size();
    if (!ifDrawn)
        return planReadFault(missing("ifDrawn"));
    // A pool of 6 allows ifDrawn up to 6 at the most. An empty pool leaves the range empty, so any
    // value is refused, and the fault then names 1 rather than 0 as the upper bound.
    if (!integerOf(ifDrawn, 1, std::min(pool, kDrawn), plan.promise.ifDrawn))
        return planReadFault(
            Fault::refusal(Fault::Code::PlanIfDrawnRange, std::max(1, std::min(pool, kDrawn))));
    const json::Value *hits = find(members, "hits");
    // A ticket cannot hit more numbers than it holds, nor more than are drawn from the pool: play
    // type 5 with ifDrawn 4 can promise 4 hits at the most.
    const int mostHits = std::min(plan.playType, plan.promise.ifDrawn);
    if (!hits)
        return planReadFault(missing("hits"));
    if (!integerOf(hits, 1, mostHits, plan.promise.hits))
        return planReadFault(Fault::refusal(Fault::Code::PlanHitsRange, mostHits));
    fault = fieldTickets(
        members,
        [&plan](const NumberSet &ticket) {
            if (ticket.size() != plan.playType)
                return Fault::refusal(Fault::Code::ReducedTicketSize, plan.playType);
            // The intersection keeps its full size only when every number of the ticket is in the
            // pool.
            if ((ticket & plan.numbers).size() != ticket.size())
                return Fault::of(Fault::Code::ReducedTicketOutside);
            return Fault();
        },
        plan.tickets);
    if (!fault && plan.tickets.empty())
        fault = Fault::of(Fault::Code::PlanTicketsEmpty);
    if (fault)
        return planReadFault(fault);
    return PlanRead{plan, {}};
}

// The version, or the fault.
Fault versionOf(const Members &members, int &version)
{
    const json::Value *value = find(members, "version");
    if (!value)
        return missing("version");
    // Zero, a fraction or a string is refused as no version at all; a whole number above kVersion
    // passes here and is then reported as newer.
    if (!integerOf(value, 1, std::numeric_limits<int>::max(), version))
        return Fault::of(Fault::Code::PlanVersionNotPositive);
    if (version > kVersion)
        return Fault::refusal(Fault::Code::PlanNewerVersion, version);
    return {};
}

}  // namespace

// planJsonSize counts this layout byte by byte, so a change to the blanks, commas or brackets of
// the ticket list must be made there as well.
std::string planJson(const Plan &plan)
{
    std::string out;
    out += "{\n    \"format\": \"";
    out += kFormat;
    const int version = plan.isReduced() ? kReducedVersion : 1;
    out += "\",\n    \"version\": " + std::to_string(version) + ",\n";
    // A reduced plan gets its own head here and then shares the list of the Tickets case, which
    // leaves out its kind line for such a plan.
    if (plan.isReduced()) {
        out += "    \"kind\": \"reduced\",\n    \"playType\": " + std::to_string(plan.playType);
        out += ",\n    \"numbers\": ";
        appendNumbers(out, plan.numbers);
        out += ",\n    \"ifDrawn\": " + std::to_string(plan.promise.ifDrawn);
        out += ",\n    \"hits\": " + std::to_string(plan.promise.hits) + ",\n";
    }
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        out += "    \"kind\": \"fushi\",\n    \"playType\": " + std::to_string(plan.playType);
        out += ",\n    \"numbers\": ";
        appendNumbers(out, plan.numbers);
        break;
    case Plan::Kind::BankerDrag:
        out += "    \"kind\": \"dantuo\",\n    \"playType\": " + std::to_string(plan.playType);
        out += ",\n    \"bankers\": ";
        appendNumbers(out, plan.bankers);
        out += ",\n    \"drags\": ";
        appendNumbers(out, plan.numbers);
        break;
    case Plan::Kind::Tickets:
        // One ticket a line keeps long lists readable and small.
        if (!plan.isReduced())
            out += "    \"kind\": \"tickets\",\n";
        out += "    \"tickets\": [";
        for (std::size_t i = 0; i < plan.tickets.size(); ++i) {
            if (i > 0)
                out += ',';
            out += kTicketLine;
            appendNumbers(out, plan.tickets[i]);
        }
        out += plan.tickets.empty() ? "]" : kTicketsEnd;
        break;
    }
    out += "\n}\n";
    return out;
}

std::int64_t planJsonSize(const Plan &plan)
{
    if (plan.kind != Plan::Kind::Tickets || plan.tickets.empty())
        return std::int64_t(planJson(plan).size());  // a few hundred bytes at most
    // The list's frame as planJson writes it, and then each ticket: its line, the comma before
    // all but the first, the brackets, ", " between its numbers and one or two digits each.
    Plan frame = plan;
    frame.tickets.clear();
    // The frame's list is written as "[]"; its one closing byte is replaced by kTicketsEnd, which
    // puts the bracket on a line of its own.
    std::int64_t size =
        std::int64_t(planJson(frame).size()) - 1 + std::int64_t(sizeof kTicketsEnd - 1);
    // Each ticket costs 9 bytes for its line start, 1 for a comma and 2 for brackets, 12 in all;
    // the 1 taken off at the end is the comma the first ticket lacks.
    size += std::int64_t(plan.tickets.size()) * std::int64_t(sizeof kTicketLine - 1 + 1 + 2) - 1;
    constexpr std::uint64_t kOneDigit = 0x1FF;  // 1 .. 9
    for (const NumberSet &ticket : plan.tickets) {
        const int n = ticket.size();
        // Every number has one digit, and those from 10 on a second: low holds 1 to 64, so the
        // mask drops 1 to 9 there, and all of high counts. For 3, 11 and 70 that is 3 + 1 + 1, and
        // 4 for the two separators: 9 bytes, like "3, 11, 70".
        size += n + __builtin_popcountll(ticket.low & ~kOneDigit) +
                __builtin_popcountll(ticket.high) + (n > 0 ? 2 * (n - 1) : 0);
    }
    return size;
}

Fault planJsonFault(const Plan &plan)
{
    const std::int64_t size = planJsonSize(plan);
    if (size > kMaxPlanJsonBytes)
        return Fault::sized(Fault::Code::PlanTooLarge, size, kMaxPlanJsonBytes);
    return {};
}

PlanRead planFromJson(std::string_view text)
{
    const PlanRead notAPlan = planReadFault(Fault::of(Fault::Code::NotAPlan));
    const std::optional<json::Value> document = json::parse(text);
    if (!document || document->type != json::Value::Type::Object)
        return notAPlan;
    const Members members = json::members(*document);
    const json::Value *format = find(members, "format");
    if (!format || format->type != json::Value::Type::String || json::string(*format) != kFormat)
        return notAPlan;

    int version = 0;
    // The version comes before the kind, so that a file of a newer version is reported as such and
    // not as an unknown kind.
    if (const Fault fault = versionOf(members, version))
        return planReadFault(fault);

    const json::Value *kindValue = find(members, "kind");
    if (!kindValue)
        return planReadFault(missing("kind"));
    const std::string kind =
        kindValue->type == json::Value::Type::String ? json::string(*kindValue) : "";
    Plan plan;
    // The name "reduced" counts only from version 2 on; in a version 1 file it is an unknown kind,
    // and the fault for unknown kinds differs by version as well.
    if (kind == "fushi")
        plan.kind = Plan::Kind::Multiple;
    else if (kind == "dantuo")
        plan.kind = Plan::Kind::BankerDrag;
    else if (kind == "tickets" || (kind == "reduced" && version >= kReducedVersion))
        plan.kind = Plan::Kind::Tickets;
    else
        return planReadFault(Fault::of(version >= kReducedVersion
                                           ? Fault::Code::PlanKindUnknownReduced
                                           : Fault::Code::PlanKindUnknown));
    // A reduced plan has Kind::Tickets too, so it must leave here before the branch for plain
    // lists, which would not look at its promise.
    if (kind == "reduced")
        return reducedFromJson(members);

    Fault fault;
    if (plan.kind == Plan::Kind::Tickets) {
        // Tickets of a plain list may differ in size, and unlike in a reduced plan the list may be
        // empty.
        fault = fieldTickets(
            members,
            [](const NumberSet &ticket) {
                return ticket.size() < 1 || ticket.size() > kPlayTypes
                           ? Fault::of(Fault::Code::TicketOneToTen)
                           : Fault();
            },
            plan.tickets);
        return fault ? planReadFault(fault) : PlanRead{plan, {}};
    }

    fault = fieldPlayType(members, plan.playType);
    if (!fault && plan.kind == Plan::Kind::Multiple) {
        fault = fieldNumbers(members, "numbers", plan.numbers);
    } else if (!fault) {
        fault = fieldNumbers(members, "bankers", plan.bankers);
        if (!fault)
            fault = fieldNumbers(members, "drags", plan.numbers);
        // A number cannot be both banker and drag; the sets are compared only when both were read
        // without a fault.
        if (!fault && !(plan.bankers & plan.numbers).isEmpty())
            fault = Fault::of(Fault::Code::PlanBankerIsDrag);
    }
    return fault ? planReadFault(fault) : PlanRead{plan, {}};
}

}  // namespace lorvik
