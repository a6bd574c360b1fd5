/*
 * Reads, keeps and writes the best known ticket sets, held in a map from parameters to masks.
 * fromText takes one line at a time and puts the cheap tests of form, range and fit before the
 * costly check of the promise; a line that passes them all goes to offer. offer is the only method
 * that changes the map, so each set in it is non-empty, sorted and the smallest offered for its
 * parameters. toText writes the map in its key order, in the line form that fromText reads.
 */
#include "core/wheel/store.h"

#include "core/rules/rules.h"
#include "core/wheel/check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <tuple>

namespace lorvik
{

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The words of a text between runs of white space.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    for (;;) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at == text.size())
            return words;
        const size_t start = at;
        while (at < text.size() && !isSpace(text[at]))
            ++at;
        words.push_back(text.substr(start, at - start));
    }
}

int digitOf(char c, int base)
{
    // Starts at `base`, which is no digit, so other characters fall through to -1 together with
    // digits too large for the base, such as 'g' in base 16.
    int digit = base;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'z')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z')
        digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

// The digits of a whole word in `base`, at most `most`; false when the word is not that.
bool digitsValue(std::string_view word, int base, std::uint64_t most, std::uint64_t *value)
{
    // Without this an empty word, or one that was only a sign, would pass as 0.
    if (word.empty())
        return false;
    std::uint64_t number = 0;
    for (char c : word) {
        const int digit = digitOf(c, base);
        if (digit < 0)
            return false;
        // `number` is at most `most` before each step, and the callers' limits stay within 32
        // bits, so the 64-bit product cannot overflow before the test below.
        number = number * std::uint64_t(base) + std::uint64_t(digit);
        if (number > most)
            return false;
    }
    *value = number;
    return true;
}

// A decimal int with an optional sign.
bool intOf(std::string_view word, int *value)
{
    bool negative = false;
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        negative = word[0] == '-';
        word.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    // The negative side reaches one further, so that INT_MIN parses; its magnitude does not fit an
    // int, hence the negation in 64 bits.
    if (!digitsValue(word, 10, negative ? std::uint64_t(INT_MAX) + 1 : INT_MAX, &magnitude))
        return false;
    *value = negative ? int(-std::int64_t(magnitude)) : int(magnitude);
    return true;
}

// A 32-bit hexadecimal mask with an optional '+' and "0x".
bool maskOf(std::string_view word, WheelTicket *value)
{
    if (!word.empty() && word[0] == '+')
        word.remove_prefix(1);
    // Needs a digit after the prefix: a bare "0x" is left whole and then fails on the 'x'.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
        word.remove_prefix(2);
    std::uint64_t mask = 0;
    if (!digitsValue(word, 16, UINT32_MAX, &mask))
        return false;
    *value = WheelTicket(mask);
    return true;
}

}  // namespace

bool WheelStore::Order::operator()(const WheelParams &a, const WheelParams &b) const
{
    // Compares field by field in this order. Two parameter sets equal in all four fields are the
    // same key, and the order is also that of toText and parameters().
    return std::make_tuple(a.numbers, a.playType, a.ifDrawn, a.hits) <
           std::make_tuple(b.numbers, b.playType, b.ifDrawn, b.hits);
}

WheelStore WheelStore::fromText(std::string_view text, std::vector<WheelStoreProblem> *problems,
                                Progress *progress)
{
    WheelStore store;
    int n = 0;
    // `n` counts in the loop header, so lines left by `continue` still count and problems name the
    // right line. The last line needs no newline: `end` is then the text's size, and `from` moves
    // past it to end the loop.
    for (size_t from = 0; from <= text.size(); ++n) {
        const size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> all = wordsOf(line);
        // Blank lines and lines holding only a comment are skipped without a problem.
        if (all.empty())
            continue;
        const auto problem = [&](Fault fault) {
            if (problems)
                problems->push_back({n + 1, fault});
        };
        const size_t colon = line.find(':');
        const std::vector<std::string_view> head =
            colon == std::string_view::npos ? all : wordsOf(line.substr(0, colon));
        if (colon == std::string_view::npos || head.size() != 4) {
            problem(Fault::of(Fault::Code::WheelLineUnreadable));
            continue;
        }
        int values[4] = {0, 0, 0, 0};
        bool numbers = true;
        for (int i = 0; i < 4; ++i)
            numbers = intOf(head[size_t(i)], &values[i]) && numbers;
        const WheelParams params{values[0], values[1], values[2], values[3]};
        // Refused before any check: a check of parameters no slip can ask for may take minutes.
        if (!numbers || values[0] < 1 || params.playType < 1 || params.playType > kPlayTypes ||
            wheelRefusal(params)) {
            problem(Fault::of(Fault::Code::WheelLineRefused));
            continue;
        }
        std::vector<WheelTicket> tickets;
        bool hex = true;
        for (std::string_view word : wordsOf(line.substr(colon + 1))) {
            WheelTicket ticket = 0;
            hex = maskOf(word, &ticket);
            tickets.push_back(ticket);
            // Stops at the first bad word, before a later good one could set `hex` to true again,
            // and at one ticket over the limit, which is enough to tell that the line is too long.
            if (!hex || tickets.size() > size_t(kMostKeptTickets))
                break;
        }
        if (!hex) {
            problem(Fault::of(Fault::Code::WheelLineNotHex));
            continue;
        }
        if (tickets.size() > size_t(kMostKeptTickets)) {
            problem(Fault::sized(Fault::Code::WheelLineTooLong, 0, kMostKeptTickets));
            continue;
        }
        // A line with nothing after its colon ends here too. The fit is tested first so that the
        // check only gets masks that suit the parameters.
        if (tickets.empty() || !wheelTicketsFit(params, tickets)) {
            problem(Fault::refusal(Fault::Code::WheelLineMisfit, params.playType, params.numbers));
            continue;
        }
        const WheelCheck check = checkWheel(params, tickets, progress);
        // Asked before `holds`, since a cancelled check says nothing about the line: no problem is
        // recorded for it, and the sets read so far are still returned.
        if (progress && progress->cancelled())
            break;
        if (!check.holds) {
            problem(Fault::of(Fault::Code::WheelLineBroken));
            continue;
        }
        // When two lines have the same parameters the smaller set stays, and the earlier one on a
        // tie; the line that loses is not a problem.
        store.offer(params, tickets);
    }
    return store;
}

std::vector<WheelParams> WheelStore::parameters() const
{
    std::vector<WheelParams> keys;
    keys.reserve(sets.size());
    for (const auto &set : sets)
        keys.push_back(set.first);
    return keys;
}

std::string WheelStore::toText() const
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const auto &[params, tickets] : sets) {
        text += std::to_string(params.numbers) + ' ' + std::to_string(params.playType) + ' ' +
                std::to_string(params.ifDrawn) + ' ' + std::to_string(params.hits) + ':';
        for (WheelTicket ticket : tickets) {
            char digits[8];
            int n = 0;
            // Takes the digits from the lowest up, and the loop below writes them in reverse:
            // 0x1f2 is collected as 2, f, 1 and written as "1f2". Testing at the end gives a zero
            // mask its single "0".
            do {
                digits[n++] = kDigits[ticket & 0xf];
                ticket >>= 4;
            } while (ticket);
            text += ' ';
            while (n > 0)
                text += digits[--n];
        }
        text += '\n';
    }
    return text;
}

std::vector<WheelTicket> WheelStore::best(const WheelParams &params) const
{
    const auto stored = sets.find(params);
    return stored == sets.end() ? std::vector<WheelTicket>() : stored->second;
}

bool WheelStore::offer(const WheelParams &params, const std::vector<WheelTicket> &tickets)
{
    // An empty set would otherwise count as smaller than each stored one and replace it.
    if (tickets.empty())
        return false;
    const auto stored = sets.find(params);
    if (stored != sets.end() && stored->second.size() <= tickets.size())
        return false;
    // Sorted so that the same tickets give the same text in whatever order they were offered.
    std::vector<WheelTicket> sorted = tickets;
    std::sort(sorted.begin(), sorted.end());
    sets[params] = std::move(sorted);
    return true;
}

}  // namespace lorvik
