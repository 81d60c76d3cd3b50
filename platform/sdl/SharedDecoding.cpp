// Desktop and browser: the code of SharedDecoding.h.
#include "platform/sdl/SharedDecoding.h"

namespace nt {

// Jobs added before the decoding ends wait in a list; Run stores the result, marks it done and
// starts them, and later ones start at once. Each job counts as a reader from Add on, so the
// pixels cannot go between its acceptance and its run. The last reader frees them, and from then
// on Add refuses.
bool SharedDecoding::Add(Job job) {
    {
        const std::lock_guard lock(_mutex);
        if (_released)
            return false;
        ++_readers;
        if (!_done) {
            _waiting.push_back(std::move(job));
            return true;
        }
    }
    Start(std::move(job));
    return true;
}

void SharedDecoding::Run() {
    PictureLoader::Result result = _decode();
    _decode = nullptr;
    std::vector<Job> waiting;
    {
        const std::lock_guard lock(_mutex);
        _result = std::move(result);
        _done = true;
        waiting.swap(_waiting);
    }
    for (Job& job : waiting)
        Start(std::move(job));
}

void SharedDecoding::Finish() {
    std::vector<std::future<void>> started;
    {
        const std::lock_guard lock(_mutex);
        started.swap(_started);
    }
    for (std::future<void>& job : started)
        job.get();
}

const PictureLoader::Result* SharedDecoding::Failure() const {
    return !_result.missing && _result.error.empty() ? nullptr : &_result;
}

void SharedDecoding::Start(Job job) {
    std::future<void> started = _workers.SubmitFirst([this, job = std::move(job)] {
        // Read without the lock: the result was stored before this job was submitted, and only the
        // last reader clears the image.
        if (_result.image.Whole())
            job(_result.image);
        const std::lock_guard lock(_mutex);
        if (--_readers == 0) {
            _released = true;
            _result.image = RgbaImage{};
        }
    });
    const std::lock_guard lock(_mutex);
    _started.push_back(std::move(started));
}

}  // namespace nt
