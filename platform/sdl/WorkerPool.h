// Desktop and browser: a few threads that take jobs from one queue, for work that can run beside
// the game's thread (decoding pictures, scaling them). Idle workers sleep on a condition: they
// never wake until a job comes. With no workers (a browser without threads) a job runs when
// submitted.

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace nt {

class WorkerPool {
  public:
    // One worker per spare core, at most `most`.
    static unsigned SpareCores(unsigned most);

    explicit WorkerPool(unsigned workers);
    // Finishes the queued jobs, then stops the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Workers() const { return static_cast<unsigned>(_threads.size()); }

    // Queues `job`; its result (or exception) comes through the future.
    template <typename Job>
    std::future<std::invoke_result_t<Job>> Submit(Job job) {
        return Queue(std::move(job), false);
    }
    // Queues `job` ahead of every job still waiting: for the rest of a piece of work already
    // begun, so that it ends before others begin.
    template <typename Job>
    std::future<std::invoke_result_t<Job>> SubmitFirst(Job job) {
        return Queue(std::move(job), true);
    }

  private:
    template <typename Job>
    std::future<std::invoke_result_t<Job>> Queue(Job job, bool first) {
        using Result = std::invoke_result_t<Job>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        if (_threads.empty()) {
            (*task)();
            return result;
        }
        {
            const std::lock_guard lock(_mutex);
            if (first)
                _jobs.emplace_front([task] { (*task)(); });
            else
                _jobs.emplace_back([task] { (*task)(); });
        }
        _wake.notify_one();
        return result;
    }
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace nt
