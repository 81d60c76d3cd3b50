#pragma once
// Pictures read and decoded ahead of their first use, on worker threads: the game's start-up
// asks for them while SDL is still opening the window.

#include <future>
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
    // Waits for the pictures still being decoded.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Starts reading and decoding each of `paths` ("art/tile_turn.png") unless already started.
    void Prefetch(const std::vector<std::string>& paths);
    // The picture at `path`, waiting for its decoding if it was prefetched, decoding it now if
    // not. Each prefetched picture is handed out once.
    Result Take(const std::string& path);

  private:
    Result Decode(const std::string& path);

    IResources& _resources;
    WorkerPool& _workers;
    std::unordered_map<std::string, std::future<Result>> _pending;
};

// The resource paths of the PNG pictures directly inside `folder` of the resource folder
// `root`, as "art/name.png", sorted.
std::vector<std::string> PicturesIn(const std::string& root, const std::string& folder);

}  // namespace nt
