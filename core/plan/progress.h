#ifndef LORVIK_CORE_PLAN_PROGRESS_H
#define LORVIK_CORE_PLAN_PROGRESS_H

namespace lorvik
{

// How long work tells its progress and learns that it should stop, without knowing about
// widgets. Implementations may be called from a worker thread.
class Progress
{
public:
    virtual ~Progress() = default;
    virtual void report(long long done, long long total) = 0;
    virtual bool cancelled() const = 0;
};

// Asks a progress whether the work is cancelled once every `every` units of work, so that a loop
// whose steps differ in size asks about as often in time. Once cancelled it stays so.
class CancelPoll
{
public:
    CancelPoll(Progress *progress, long long every) : progress_(progress), every_(every) {}

    // Counts `units` of work done; true once the progress is cancelled.
    bool cancelled(long long units = 1)
    {
        if (!progress_ || stopped_ || (sinceAsked_ += units) < every_)
            return stopped_;
        sinceAsked_ = 0;
        return stopped_ = progress_->cancelled();
    }
    // Whether a question has found the work cancelled, without asking again.
    bool wasCancelled() const { return stopped_; }

private:
    Progress *progress_;
    long long every_;
    long long sinceAsked_ = 0;
    bool stopped_ = false;
};

}  // namespace lorvik

#endif
