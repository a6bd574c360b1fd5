/*
 * Turns a plan's tickets into sheets with a title, a status and one section of numbered rows. One
 * path walks the plan itself and stops at a row limit; the other takes a page of tickets already
 * picked out, with the name, total and starting rank as the caller gives them. Both share the row
 * and status builders.
 */
#include "core/plan/ticketsheet.h"

#include "core/text/amounts.h"

namespace lorvik
{

namespace
{

std::vector<SheetRow> ticketRows(std::int64_t from, const std::vector<NumberSet> &tickets)
{
    std::vector<SheetRow> rows;
    rows.reserve(tickets.size());
    // Ranks count from 0 and labels from 1: with from = 100 the first row reads 101.
    for (std::size_t i = 0; i < tickets.size(); ++i)
        rows.push_back({{std::to_string(from + std::int64_t(i) + 1), CellRole::Label},
                        text::numbers(tickets[i])});
    return rows;
}

SheetStatus ticketStatus(const std::string &name, std::int64_t total, std::int64_t listed)
{
    std::string counted = "共" + text::grouped(total) + "注";
    if (listed < total)
        counted += "，表中列出前" + std::to_string(listed) + "注";
    return {name, "总投注额：" + text::grouped(kTicketPrice * total) + "元", counted, {}};
}

}  // namespace

Sheet ticketListSheet(const Plan &plan, std::int64_t mostRows)
{
    std::vector<NumberSet> tickets;
    forEachTicket(plan, [&](const NumberSet &ticket) {
        // Tested before the push, so a limit of 0 lists nothing, and the walk ends at the first
        // ticket past the limit.
        if (std::int64_t(tickets.size()) >= mostRows)
            return false;
        tickets.push_back(ticket);
        return true;
    });
    const std::string name = planName(plan);
    Sheet sheet;
    sheet.title = name + " 单式票";
    sheet.look = SheetLook::Listing;
    sheet.status = ticketStatus(name, ticketCount(plan), std::int64_t(tickets.size()));
    sheet.sections = {{{"序号", "号码"}, ticketRows(0, tickets)}};
    return sheet;
}

Sheet ticketPageSheet(const std::string &name, std::int64_t total, std::int64_t from,
                      const std::vector<NumberSet> &tickets)
{
    const auto last = from + std::int64_t(tickets.size());
    Sheet sheet;
    sheet.title = name + " 单式票：第" + text::grouped(from + 1) + "–" + text::grouped(last) +
                  "注，共" + text::grouped(total) + "注";
    sheet.look = SheetLook::Listing;
    // Passing the total as the listed count keeps the note about a shortened list out of the
    // status.
    sheet.status = ticketStatus(name, total, total);
    // The tickets alone, without heads: the caption says which they are.
    sheet.sections = {{{}, ticketRows(from, tickets)}};
    return sheet;
}

}  // namespace lorvik
