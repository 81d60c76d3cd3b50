// Desktop and browser: one decoding of a picture on the workers, shared by the scaling jobs that
// read its pixels, which let them go when the last is done.

#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <vector>

#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/WorkerPool.h"

namespace nt {

// The jobs are queued once the pixels are there, so that no worker waits for another, ahead of
// the decoding of the next pictures, and the last of them lets the pixels go: the first frame's
// pictures are not all held at once. A job added after that needs a fresh decoding.
class SharedDecoding {
  public:
    using Job = std::function<void(const RgbaImage&)>;

    SharedDecoding(WorkerPool& workers, std::function<PictureLoader::Result()> decode)
        : _workers(workers), _decode(std::move(decode)) {}
    SharedDecoding(const SharedDecoding&) = delete;
    SharedDecoding& operator=(const SharedDecoding&) = delete;

    // Adds a job that reads the pixels; false once they are let go.
    bool Add(Job job);
    // The decoding job, to be run once, on a worker.
    void Run();
    // Waits for the jobs added, once the decoding job is done.
    void Finish();
    // Once every job is done: what the loader said when the picture did not decode.
    const PictureLoader::Result* Failure() const;

  private:
    // With _mutex not held: without workers the job runs here and now.
    void Start(Job job);

    WorkerPool& _workers;
    std::function<PictureLoader::Result()> _decode;
    std::mutex _mutex;
    PictureLoader::Result _result;
    std::vector<Job> _waiting;
    std::vector<std::future<void>> _started;
    int _readers = 0;
    bool _done = false;
    bool _released = false;
};

}  // namespace nt
