// Desktop and browser: the code of PictureLoader.h.
#include "platform/sdl/PictureLoader.h"

#include <algorithm>
#include <filesystem>

#include "platform/sdl/Png.h"

namespace nt {

namespace {

// Reads picture files ahead on a worker and hands each over in two steps: its size once the file
// is read, its pixels once some thread has decoded them. Both travel through promises in a shared
// Pending record, and the `claimed` flag, set under the mutex, decides which one thread fulfils
// the pixel promise. The map of records has no lock, so Prefetch, Peek, Take and Taker belong on
// one thread; what Taker returns may run on another.
std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

PictureLoader::Header PngHeader(const std::vector<std::uint8_t>& bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PictureLoader::Header header;
    // The fields sit at fixed offsets: 8 bytes of signature, 4 of length, the type at 12, the
    // width at 16 and the height at 20, so 24 bytes are the least that can be read.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(Signature), std::end(Signature), bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        header.error = "not a PNG file";
        return header;
    }
    const std::uint32_t width = BigEndian(bytes.data() + 16);
    const std::uint32_t height = BigEndian(bytes.data() + 20);
    // Checked while unsigned, before the conversion to int; at the limit, 16384 x 16384 pixels of
    // 4 bytes make 1073741824 bytes, which still fits an int.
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

// The queued jobs use this object, so they must end before its members go. Functions handed out by
// Taker are not waited for: the loader must outlive their calls.
PictureLoader::~PictureLoader() {
    for (std::future<void>& reader : _readers)
        reader.wait();
    // No reader is left to queue a decoder.
    for (std::future<void>& decoder : _decoders)
        decoder.wait();
}

PictureLoader::Result PictureLoader::DecodeBytes(const std::vector<std::uint8_t>& bytes) {
    Result result;
    if (!DecodePng(bytes, result.image, result.error) && result.error.empty())
        result.error = "cannot decode";
    return result;
}

PictureLoader::Result PictureLoader::Decode(const std::string& path) const {
    try {
        return DecodeBytes(_resources.Load(path));
    } catch (const ResourceNotFound&) {
        Result result;
        result.missing = true;
        return result;
    }
}

// The caller must have claimed `pending` first: a promise takes a value once, and a second one
// throws. The lock is not held here, so other pictures can be claimed while this one decodes.
void PictureLoader::Finish(Pending& pending) {
    pending.decodedPromise.set_value(DecodeBytes(pending.bytes));
    pending.bytes = {};
}

// `read` and `wanted` are set by different threads in either order; whichever comes second sees
// true here and queues the job.
bool PictureLoader::Decodable(const Pending& pending) const {
    // Without workers (a page) a picture decodes at its first use, in Take: only the bytes are
    // read ahead, and a picture never drawn is never decoded.
    return _workers.Workers() > 0 && pending.read && !pending.claimed && pending.wanted;
}

void PictureLoader::SubmitDecoder() {
    std::future<void> decoder = _workers.Submit([this] { DecodeNext(); });
    const std::lock_guard lock(_mutex);
    _decoders.push_back(std::move(decoder));
}

// A job is not tied to the picture it was queued for. With A and B wanted in that order and only B
// read, it takes B; when a taker was faster, it may find nothing and return.
void PictureLoader::DecodeNext() {
    std::shared_ptr<Pending> next;
    {
        const std::lock_guard lock(_mutex);
        for (const auto& wanted : _wanted) {
            if (Decodable(*wanted)) {
                next = wanted;
                break;
            }
        }
        if (next == nullptr)
            return;
        next->claimed = true;
        std::erase(_wanted, next);
    }
    Finish(*next);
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
            std::vector<std::uint8_t> bytes;
            try {
                bytes = _resources.Load(path);
                header = PngHeader(bytes);
            } catch (const ResourceNotFound&) {
                header.missing = true;
            }
            const bool failed = !header.error.empty() || header.missing;
            bool decodable = false;
            {
                const std::lock_guard lock(_mutex);
                pending->read = true;
                // A failed picture counts as claimed, so that no decoder or taker tries to decode
                // it; the reader fulfils its pixel promise itself below.
                pending->claimed = failed;
                if (!failed) {
                    pending->bytes = std::move(bytes);
                    decodable = Decodable(*pending);
                }
            }
            // Only after the flags and bytes are stored: a taker waits for this header and may
            // then claim the picture at once, needing its bytes.
            pending->headerPromise.set_value(header);
            if (failed)
                pending->decodedPromise.set_value(
                    Result{RgbaImage{}, header.missing, header.error});
            if (decodable)
                SubmitDecoder();
        }
    }));
}

PictureLoader::Header PictureLoader::Peek(const std::string& path, bool decodeAhead) {
    const auto found = _pending.find(path);
    if (found != _pending.end()) {
        Pending& pending = *found->second;
        bool decodable = false;
        if (decodeAhead) {
            const std::lock_guard lock(_mutex);
            if (!pending.wanted && !pending.claimed) {
                const bool already = Decodable(pending);
                pending.wanted = true;
                _wanted.push_back(found->second);
                decodable = !already && Decodable(pending);
            }
        }
        if (decodable)
            SubmitDecoder();
        return pending.header.get();
    }
    // Read and decoded now; kept for Take.
    auto pending = std::make_shared<Pending>();
    Result result = Decode(path);
    Header header{result.missing, result.error, result.image.width, result.image.height};
    pending->headerPromise.set_value(header);
    pending->header = pending->headerPromise.get_future().share();
    pending->decodedPromise.set_value(std::move(result));
    pending->decoded = pending->decodedPromise.get_future();
    pending->read = pending->claimed = true;
    _pending.emplace(path, std::move(pending));
    return header;
}

PictureLoader::Result PictureLoader::Take(const std::string& path) {
    return Taker(path)();
}

// The record leaves the map now, so a later request for the same path reads the file again. The
// returned function either claims the picture and decodes it in place or waits for the worker that
// did; its future gives the value up once, hence a single call.
std::function<PictureLoader::Result()> PictureLoader::Taker(const std::string& path) {
    const auto found = _pending.find(path);
    if (found == _pending.end())
        return [this, path] { return Decode(path); };
    std::shared_ptr<Pending> pending = found->second;
    _pending.erase(found);
    // Waiting for the reader; then, rather than waiting for a worker, the taker decodes it.
    return [this, pending = std::move(pending)] {
        pending->header.wait();
        bool mine = false;
        {
            const std::lock_guard lock(_mutex);
            if (!pending->claimed) {
                pending->claimed = mine = true;
                std::erase(_wanted, pending);
            }
        }
        if (mine)
            Finish(*pending);
        return pending->decoded.get();
    };
}

// A folder that cannot be opened gives an empty list. The extension is compared exactly, so
// "a.PNG" is left out, as is a directory called "a.png".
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
