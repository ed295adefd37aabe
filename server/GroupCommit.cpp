/*
 * Each caller queues a job and either waits or becomes the leader that runs a batch for others
 * too. The mutex guards the queue and flags but is released during the database work, when
 * leading_ alone keeps a second leader out. Failures travel back in each job's error and are
 * rethrown on its caller's own thread.
 */
#include "GroupCommit.h"

#include <optional>

#include "StorageError.h"

namespace server {
namespace {

// Counts the first try, so a batch is retried at most seven times.
constexpr int kAttempts = 8;

} // namespace

void GroupCommit::Run(const Work& work) {
    // The queue points at this local object, which holds because Run does not return before the
    // job is finished.
    Job job{&work, false, nullptr};
    std::unique_lock lock(mutex_);
    queue_.push_back(&job);
    while (!job.finished) {
        if (leading_) {
            finished_.wait(lock);
            continue;
        }
        // No batch is being written: this caller writes the next one, which holds its own job.
        leading_ = true;
        // Oldest jobs go first. If more than maxBatch_ are waiting and this caller's job is left
        // over, the outer loop goes round again.
        std::vector<Job*> batch;
        while (!queue_.empty() && batch.size() < maxBatch_) {
            batch.push_back(queue_.front());
            queue_.pop_front();
        }
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        for (Job* j : batch) j->finished = true;
        leading_ = false;
        // Everyone is woken because each waiter checks its own job, and one still unfinished must
        // take the lead.
        finished_.notify_all();
    }
    if (job.error) std::rethrow_exception(job.error);
}

void GroupCommit::RunBatch(const std::vector<Job*>& batch) {
    for (int attempt = 1;; ++attempt) {
        // Declared inside the loop, so a borrowed connection goes back to the pool before the next
        // attempt.
        std::optional<ConnectionPool::Lease> lease;
        try {
            if (!writerFactory_) {
                lease.emplace(pool_.Acquire());
            } else if (!writer_) {
                writer_ = writerFactory_();
            }
        } catch (...) {
            // No connection to write on (the database cannot be opened): every job of the batch fails with it.
            for (Job* job : batch) job->error = std::current_exception();
            return;
        }
        SqlConnection* db = lease ? &**lease : writer_.get();
        try {
            db->BeginWrite();
            if (batch.size() == 1) {
                // Alone in the transaction, the job needs no savepoint: the transaction itself is undone.
                Job* job = batch.front();
                job->error = nullptr;
                bool keep = false;
                try {
                    keep = (*job->work)(*db);
                } catch (...) {
                    job->error = std::current_exception();
                }
                if (keep) {
                    db->Commit();
                } else {
                    db->Rollback();
                }
                return;
            }
            for (Job* job : batch) {
                // A retry runs every job again, so an earlier error is cleared, and work must
                // tolerate being run more than once.
                job->error = nullptr;
                db->Query("SAVEPOINT job");
                try {
                    if (!(*job->work)(*db)) db->Query("ROLLBACK TO job");
                } catch (...) {
                    job->error = std::current_exception();
                    db->Query("ROLLBACK TO job");
                }
                // ROLLBACK TO undoes the job's writes but leaves its savepoint open, so it is
                // released in either case before the next job.
                db->Query("RELEASE job");
            }
            db->Commit();
            return;
        } catch (const StorageError& e) {
            db->Rollback();
            if (e.Retryable() && attempt < kAttempts) continue;
            for (Job* job : batch) job->error = std::current_exception();
            return;
        } catch (...) {
            db->Rollback();
            for (Job* job : batch) job->error = std::current_exception();
            return;
        }
    }
}

} // namespace server
