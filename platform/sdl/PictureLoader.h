// Desktop and browser: pictures read and decoded ahead of their first use, on worker threads: while
// the game builds its scene and lays it out, the pictures it asks for decode beside it. A picture
// never asked for is never decoded.

#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Resources.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/WorkerPool.h"

namespace nt {

class PictureLoader {
  public:
    // What a picture's file says before it is decoded.
    struct Header {
        bool missing = false;
        std::string error;  // not a PNG file
        int width = 0;
        int height = 0;
    };
    // A decoded picture, or why there is none.
    struct Result {
        RgbaImage image;
        bool missing = false;
        std::string error;  // a damaged file: what the decoder said
    };

    // `resources` and `workers` must outlive the loader, and stay usable from the workers.
    // `prefetch` is handed to Prefetch at once.
    PictureLoader(IResources& resources, WorkerPool& workers,
                  const std::vector<std::string>& prefetch = {});
    // Waits for the pictures still being read or decoded.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Starts reading each of `paths` ("art/tile_turn.png"), one after the other on one worker.
    // Paths already started are skipped. A picture read decodes on any worker once it is
    // asked for (Peek), the ones asked for first decoding first. With no workers (a page) each
    // decodes at its first use instead.
    void Prefetch(const std::vector<std::string>& paths);
    // The size `path` declares, waiting only for its file to be read. With `decodeAhead` the
    // picture is also decoded on a worker before it is taken.
    Header Peek(const std::string& path, bool decodeAhead = true);
    // The picture at `path`, waiting for its decoding; one still waiting for a worker is
    // decoded here and now. Each picture is handed out once; one not prefetched is read and
    // decoded now.
    Result Take(const std::string& path);
    // Take, to be called later on any thread (once): what the loader holds of `path` is handed
    // over now, on the loader's thread. Reading the file again is thread-safe too.
    std::function<Result()> Taker(const std::string& path);
    // `path` read and decoded afresh, on any thread.
    Result Decode(const std::string& path) const;

  private:
    // A prefetched picture. `bytes` and the flags after it are guarded by _mutex; a picture
    // read and asked for waits in _wanted until a decoder (a worker, or Take) claims it.
    struct Pending {
        std::promise<Header> headerPromise;
        std::shared_future<Header> header;
        std::promise<Result> decodedPromise;
        std::future<Result> decoded;
        std::vector<std::uint8_t> bytes;
        bool wanted = false;
        bool read = false;
        bool claimed = false;
    };

    static Result DecodeBytes(const std::vector<std::uint8_t>& bytes);
    // Whether `pending` may be decoded now, with _mutex held.
    bool Decodable(const Pending& pending) const;
    // One decoding job: the earliest picture asked for that is read and still waiting, if any.
    void DecodeNext();
    // Queues one more decoding job, with _mutex not held.
    void SubmitDecoder();
    static void Finish(Pending& pending);

    IResources& _resources;
    WorkerPool& _workers;
    std::unordered_map<std::string, std::shared_ptr<Pending>> _pending;
    std::vector<std::future<void>> _readers;
    std::mutex _mutex;
    std::vector<std::shared_ptr<Pending>> _wanted;  // asked for, in the order asked
    std::vector<std::future<void>> _decoders;
};

// What the header of PNG `bytes` declares: the size, or an error when they are no PNG.
PictureLoader::Header PngHeader(const std::vector<std::uint8_t>& bytes);

// The resource paths of the PNG pictures directly inside `folder` of the resource folder
// `root`, as "art/name.png", sorted.
std::vector<std::string> PicturesIn(const std::string& root, const std::string& folder);

}  // namespace nt
