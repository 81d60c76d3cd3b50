// Desktop and browser: the code of WorkerPool.h.
#include "platform/sdl/WorkerPool.h"

#include <algorithm>

namespace nt {

// Workers take jobs from one queue under the mutex, until the destructor sets the stop flag, wakes
// them all and joins them.
unsigned WorkerPool::SpareCores(unsigned most) {
#ifdef __EMSCRIPTEN__
    (void)most;
    return 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count comes as 0 and, like 1, gives one worker; 8 cores with `most` 3 give
    // 3.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, std::max(most, 1u));
#endif
}

WorkerPool::WorkerPool(unsigned workers) {
    _threads.reserve(workers);
    for (unsigned i = 0; i < workers; ++i)
        _threads.emplace_back(&WorkerPool::Work, this);
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Stopping alone ends no worker: jobs still queued run first, so their futures get
            // results.
            if (_jobs.empty())
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs with the mutex released, so a job may itself submit more.
        job();
    }
}

}  // namespace nt
