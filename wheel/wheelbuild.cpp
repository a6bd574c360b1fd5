/*
 * Translates between plans, whose tickets are sets of numbers, and the bit masks of the
 * reduced-bet engine, and moves the kept store between disk and memory. A mask has a meaning only
 * with the pool it was built over, so it must be read back against that same pool. Reading reports
 * errors inside its result, writing as text.
 */
#include "wheelbuild.h"

#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace lorvik
{

WheelParams wheelParamsOf(const Plan &plan)
{
    return {plan.numbers.size(), plan.playType, plan.promise.ifDrawn, plan.promise.hits};
}

// With the pool {3, 8, 20, 41}, the binary mask 1010 has bits 1 and 3 set and gives {8, 41}.
NumberSet numbersOfMask(const NumberSet &pool, WheelTicket mask)
{
    const std::vector<int> numbers = pool.numbers();
    NumberSet chosen;
    for (size_t i = 0; i < numbers.size(); ++i)
        if (mask >> i & 1u)
            chosen.insert(numbers[i]);
    return chosen;
}

Plan reducedPlan(const Plan &promised, const std::vector<WheelTicket> &tickets)
{
    // The copy carries over the pool and the promise, so wheelParamsOf gives the same parameters
    // for both plans.
    Plan plan = promised;
    plan.kind = Plan::Kind::Tickets;
    plan.tickets.clear();
    plan.tickets.reserve(int(tickets.size()));
    for (WheelTicket mask : tickets)
        plan.tickets.append(numbersOfMask(plan.numbers, mask));
    return plan;
}

std::vector<WheelTicket> wheelTicketsOf(const Plan &plan)
{
    const std::vector<int> pool = plan.numbers.numbers();
    std::vector<WheelTicket> masks;
    masks.reserve(size_t(plan.tickets.size()));
    for (const NumberSet &ticket : plan.tickets) {
        // A ticket number outside the pool sets no bit and drops out of the mask.
        WheelTicket mask = 0;
        for (size_t i = 0; i < pool.size(); ++i)
            if (ticket.contains(pool[i]))
                mask |= WheelTicket(1) << i;
        masks.push_back(mask);
    }
    return masks;
}

KeptWheels openKeptWheels(const QString &path, Progress *progress)
{
    KeptWheels kept;
    QFile file(path);
    if (const int error = openToRead(file)) {
        if (error == ENOENT)
            kept.missing = true;
        else
            kept.fault = Fault::system(error);
        return kept;
    }
    if ((kept.fault = keptWheelsTooLarge(file.size())))
        return kept;
    // In pieces up to the limit: the file may not be what its size said.
    QByteArray text;
    char piece[64 * 1024];
    qint64 got = 0;
    // Cleared so that a stale value is not blamed for a failed read; a failure that leaves it at 0
    // becomes EIO.
    errno = 0;
    while ((got = file.read(piece, sizeof piece)) > 0) {
        text.append(piece, int(got));
        if ((kept.fault = keptWheelsTooLarge(text.size())))
            return kept;
    }
    if (got < 0) {
        kept.fault = Fault::system(errno != 0 ? errno : EIO);
        return kept;
    }
    return readKeptWheels(std::string_view(text.constData(), size_t(text.size())), progress);
}

QString writeKeptWheels(const WheelStore &store, const QString &path)
{
    const std::string text = keptWheelsText(store);
    // Tested before the directory is made, so a store that is too large leaves the disk untouched.
    if (const Fault full = keptWheelsFull(text))
        return faultText(full);
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return faultText(Fault::notSaved(Fault::What::Wheels, errno != 0 ? errno : EIO,
                                         QFileInfo::exists(path)));
    // fromRawData does not copy, so the text must outlive the call to saveFile.
    return faultText(saveFile(path, QByteArray::fromRawData(text.data(), int(text.size())),
                              Fault::What::Wheels));
}

}  // namespace lorvik
