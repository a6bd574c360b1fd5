#include "wheelbuild.h"

#include "gamerules.h"
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace lorvik
{

namespace
{

// A stored set that fits its parameters and keeps its promise; an empty one otherwise, or when
// cancelled: a lotto design at v = 24 takes seconds to check.
QVector<WheelTicket> verified(const WheelParams &params, const QVector<WheelTicket> &tickets,
                              Progress *progress)
{
    if (tickets.isEmpty() || !checkWheel(params, tickets, progress).holds)
        return {};
    return tickets;
}

bool smaller(const QVector<WheelTicket> &candidate, const QVector<WheelTicket> &best)
{
    return !candidate.isEmpty() && (best.isEmpty() || candidate.size() < best.size());
}

}  // namespace

WheelResult buildWheel(const WheelParams &params, const WheelStore &shipped, WheelStore *kept,
                       const WheelSearch &search, Progress *progress)
{
    WheelResult result;
    result.params = params;
    result.lowerBound = wheelLowerBound(params);

    const QVector<WheelTicket> fromShipped = verified(params, shipped.best(params), progress);
    const QVector<WheelTicket> fromKept =
        kept ? verified(params, kept->best(params), progress) : QVector<WheelTicket>();
    QVector<WheelTicket> best = search.start;
    if (smaller(fromShipped, best)) {
        best = fromShipped;
        result.source = WheelResult::Source::Shipped;
    }
    if (smaller(fromKept, best)) {
        best = fromKept;
        result.source = WheelResult::Source::Kept;
    }
    if (best.isEmpty() || best.size() > result.lowerBound) {
        WheelSearch from = search;
        from.start = best;
        from.goal = result.lowerBound;  // nothing smaller exists
        // A stored set comes from a long run that a short search rarely beats: answer in half the
        // time, and let 继续优化 search on.
        if (search.start.isEmpty() && !best.isEmpty())
            from.seconds = search.seconds / 2;
        const QVector<WheelTicket> found = searchWheel(params, from, progress);
        if (smaller(found, best)) {
            best = found;
            result.source = WheelResult::Source::Search;
        }
    }
    result.tickets = best;
    result.check = checkWheel(params, best, progress);
    if (result.check.holds && kept && result.source == WheelResult::Source::Search &&
        best.size() <= kMostKeptTickets && smaller(best, fromShipped))
        result.keptBetter = kept->offer(params, best);
    return result;
}

double chanceOfAtLeastDrawn(int pool, int atLeast)
{
    // Exact counts of draws: C(pool, j) * C(80 - pool, 20 - j) of the C(80, 20) draws have j.
    unsigned __int128 draws = 0;
    for (int j = qMax(atLeast, 0); j <= qMin(pool, kDrawn); ++j)
        draws += static_cast<unsigned __int128>(combination(pool, j)) *
                 static_cast<unsigned __int128>(combination(kNumbers - pool, kDrawn - j));
    return static_cast<double>(static_cast<long double>(draws) /
                               static_cast<long double>(combination(kNumbers, kDrawn)));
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
    if (file.size() > kMostKeptBytes) {
        kept.fault = Fault::sized(Fault::Code::KeptTooLarge, file.size(), kMostKeptBytes);
        return kept;
    }
    // In pieces up to the limit: the file may not be what its size said.
    QByteArray text;
    char piece[64 * 1024];
    qint64 got = 0;
    errno = 0;
    while ((got = file.read(piece, sizeof piece)) > 0) {
        text.append(piece, int(got));
        if (text.size() > kMostKeptBytes) {
            kept.fault = Fault::sized(Fault::Code::KeptTooLarge, text.size(), kMostKeptBytes);
            return kept;
        }
    }
    if (got < 0) {
        kept.fault = Fault::system(errno != 0 ? errno : EIO);
        return kept;
    }
    QStringList problems;
    kept.store = WheelStore::fromText(text, &problems, progress);
    if (progress && progress->cancelled())
        kept.fault = Fault::of(Fault::Code::Cancelled);
    else if (!problems.isEmpty())
        kept.fault = Fault::sized(Fault::Code::KeptLinesRefused, problems.size());
    return kept;
}

QString writeKeptWheels(const WheelStore &store, const QString &path)
{
    const QByteArray text = store.toText();
    if (text.size() > kMostKeptBytes)
        return faultText(Fault::sized(Fault::Code::KeptFull, text.size(), kMostKeptBytes));
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return faultText(Fault::notSaved(Fault::What::Wheels, errno != 0 ? errno : EIO,
                                         QFileInfo::exists(path)));
    return faultText(saveFile(path, text, Fault::What::Wheels));
}

}  // namespace lorvik
