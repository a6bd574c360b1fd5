/*
 * Decides by size and by the first character how a file's bytes are read, and hands the text to
 * the JSON reader or the ticket reader. planFileSizeFault works from the size and the head alone;
 * readPlan asks it again with the full bytes, then decodes them and picks the reader.
 */
#include "core/files/planfile.h"

#include "core/files/encoding.h"
#include "core/files/lines.h"
#include "core/files/planjson.h"
#include "core/files/ticketlist.h"

#include <algorithm>

namespace lorvik
{

namespace
{

// A file too large for either kind is named by the first byte that is not blank in its first
// piece: a plan file, or else a ticket list.
constexpr std::size_t kPiece = std::size_t(64) << 10;

std::size_t firstNotBlank(std::string_view text)
{
    const auto found = std::find_if(text.begin(), text.end(), [](char c) { return !isBlank(c); });
    return std::size_t(found - text.begin());
}

}  // namespace

Fault planFileSizeFault(std::int64_t size, std::string_view head)
{
    const TextSize sizes = textSize(size, head);
    if (sizes.leastText <= kMaxPlanJsonBytes)
        return {};
    const FileText start(head);
    const std::string_view piece = start.text().substr(0, kPiece);
    const std::size_t lead = firstNotBlank(piece);
    // A piece that is blank throughout has no byte to look at and counts as a ticket list, with
    // the larger limit.
    const bool json = lead < piece.size() && piece[lead] == '{';
    if (json)
        return Fault::sized(Fault::Code::PlanFileTooLarge, 0, kMaxPlanJsonBytes);
    if (sizes.leastText > kMaxTicketTextBytes)
        return Fault::sized(Fault::Code::TicketFileTooLarge, sizes.fileBytes, kMaxTicketTextBytes);
    return {};
}

PlanRead readPlan(std::string_view bytes, Progress *progress)
{
    if (Fault tooLarge = planFileSizeFault(std::int64_t(bytes.size()), bytes))
        return planReadFault(tooLarge);
    const FileText file(bytes);
    const std::string_view text = file.text();
    const std::size_t lead = firstNotBlank(text);
    if (lead == text.size())
        return planReadFault(Fault::of(Fault::Code::Empty));
    if (text[lead] != '{')
        return planFromTicketText(
            text, lead, int(std::count(text.begin(), text.begin() + lead, '\n')), progress);
    // The check at the top goes by leastText, this one by the size of the decoded text itself.
    if (std::int64_t(text.size()) > kMaxPlanJsonBytes)
        return planReadFault(Fault::sized(Fault::Code::PlanFileTooLarge, 0, kMaxPlanJsonBytes));
    return planFromJson(text.substr(lead));
}

}  // namespace lorvik
