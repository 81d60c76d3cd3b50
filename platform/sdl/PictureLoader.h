#pragma once
// Pictures read and decoded ahead of their first use, on worker threads: while the game builds
// its scene and lays it out, the pictures decode beside it.

#include <future>
#include <memory>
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

    // Starts reading each of `paths` ("art/tile_turn.png"), one after the other on one worker,
    // and decoding each on any worker as soon as it is read. Paths already started are skipped.
    void Prefetch(const std::vector<std::string>& paths);
    // The size `path` declares, waiting only for its file to be read.
    Header Peek(const std::string& path);
    // The picture at `path`, waiting for its decoding. Each picture is handed out once; one
    // not prefetched is read and decoded now.
    Result Take(const std::string& path);

  private:
    struct Pending {
        std::promise<Header> headerPromise;
        std::shared_future<Header> header;
        std::promise<std::future<Result>> decodedPromise;
        std::future<std::future<Result>> decoded;
    };

    Result Decode(const std::string& path);

    IResources& _resources;
    WorkerPool& _workers;
    std::unordered_map<std::string, std::shared_ptr<Pending>> _pending;
    std::vector<std::future<void>> _readers;
};

// What the header of PNG `bytes` declares: the size, or an error when they are no PNG.
PictureLoader::Header PngHeader(const std::vector<std::uint8_t>& bytes);

// The resource paths of the PNG pictures directly inside `folder` of the resource folder
// `root`, as "art/name.png", sorted.
std::vector<std::string> PicturesIn(const std::string& root, const std::string& folder);

}  // namespace nt
