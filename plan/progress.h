#ifndef LORVIK_PROGRESS_H
#define LORVIK_PROGRESS_H

#include <QtGlobal>

namespace lorvik
{

// How long work tells its progress and learns that it should stop, without knowing about
// widgets. Implementations may be called from a worker thread.
class Progress
{
public:
    virtual ~Progress() = default;
    virtual void report(qint64 done, qint64 total) = 0;
    virtual bool cancelled() const = 0;
};

}  // namespace lorvik

#endif
