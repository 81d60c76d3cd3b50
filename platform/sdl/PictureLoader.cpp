#include "platform/sdl/PictureLoader.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

#include "platform/sdl/Png.h"

namespace nt {

namespace {

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

PictureLoader::Header PngHeader(const std::vector<std::uint8_t>& bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PictureLoader::Header header;
    if (bytes.size() < 24 ||
        !std::equal(std::begin(Signature), std::end(Signature), bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        header.error = "not a PNG file";
        return header;
    }
    const std::uint32_t width = BigEndian(bytes.data() + 16);
    const std::uint32_t height = BigEndian(bytes.data() + 20);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        header.error = "no sensible size";
        return header;
    }
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return header;
}

PictureLoader::PictureLoader(IResources& resources, WorkerPool& workers,
                             const std::vector<std::string>& prefetch)
    : _resources(resources), _workers(workers) {
    Prefetch(prefetch);
}

PictureLoader::~PictureLoader() {
    for (std::future<void>& reader : _readers)
        reader.wait();
    for (auto& [path, pending] : _pending) {
        if (!pending->decoded.valid())
            continue;
        // A decoding left for the first use is not started now.
        const std::future<Result> decoding = pending->decoded.get();
        if (decoding.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
            decoding.wait();
    }
}

PictureLoader::Result PictureLoader::Decode(const std::string& path) {
    Result result;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = _resources.Load(path);
    } catch (const ResourceNotFound&) {
        result.missing = true;
        return result;
    }
    if (!DecodePng(bytes, result.image, result.error) && result.error.empty())
        result.error = "cannot decode";
    return result;
}

void PictureLoader::Prefetch(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::shared_ptr<Pending>>> started;
    for (const std::string& path : paths) {
        if (_pending.contains(path))
            continue;
        auto pending = std::make_shared<Pending>();
        pending->header = pending->headerPromise.get_future().share();
        pending->decoded = pending->decodedPromise.get_future();
        _pending.emplace(path, pending);
        started.emplace_back(path, std::move(pending));
    }
    if (started.empty())
        return;
    // One reader, so that every header is known soon and in order; the decoding spreads out.
    _readers.push_back(_workers.Submit([this, started = std::move(started)] {
        for (const auto& [path, pending] : started) {
            Header header;
            auto bytes = std::make_shared<std::vector<std::uint8_t>>();
            try {
                *bytes = _resources.Load(path);
                header = PngHeader(*bytes);
            } catch (const ResourceNotFound&) {
                header.missing = true;
            }
            pending->headerPromise.set_value(header);
            if (!header.error.empty() || header.missing) {
                std::promise<Result> failed;
                failed.set_value(Result{RgbaImage{}, header.missing, header.error});
                pending->decodedPromise.set_value(failed.get_future());
                continue;
            }
            auto decode = [bytes] {
                Result result;
                if (!DecodePng(*bytes, result.image, result.error) && result.error.empty())
                    result.error = "cannot decode";
                return result;
            };
            // Without workers (a page), decoding waits for the picture's first use: only the
            // bytes are read ahead, and a picture never drawn is never decoded.
            pending->decodedPromise.set_value(_workers.Workers() > 0
                                                  ? _workers.Submit(std::move(decode))
                                                  : std::async(std::launch::deferred, decode));
        }
    }));
}

PictureLoader::Header PictureLoader::Peek(const std::string& path) {
    const auto found = _pending.find(path);
    if (found != _pending.end())
        return found->second->header.get();
    // Read and decoded now; kept for Take.
    auto pending = std::make_shared<Pending>();
    Result result = Decode(path);
    Header header{result.missing, result.error, result.image.width, result.image.height};
    pending->headerPromise.set_value(header);
    pending->header = pending->headerPromise.get_future().share();
    std::promise<Result> decoded;
    decoded.set_value(std::move(result));
    pending->decodedPromise.set_value(decoded.get_future());
    pending->decoded = pending->decodedPromise.get_future();
    _pending.emplace(path, std::move(pending));
    return header;
}

PictureLoader::Result PictureLoader::Take(const std::string& path) {
    const auto found = _pending.find(path);
    if (found == _pending.end())
        return Decode(path);
    Result result = found->second->decoded.get().get();
    _pending.erase(found);
    return result;
}

std::vector<std::string> PicturesIn(const std::string& root, const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(root) / folder, error)) {
        if (entry.path().extension() == ".png" && entry.is_regular_file(error))
            paths.push_back(folder + "/" + entry.path().filename().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace nt
