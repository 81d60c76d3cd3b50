// Desktop and browser: the code of SdlRenderer.h.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/sdl/PictureScaler.h"
#include "platform/sdl/ShelfPacker.h"

namespace nt {

namespace {

// Prepared copies not drawn for this many frames are let go.
constexpr std::uint64_t ScaledKeptFrames = 120;
// Output pixels of one scaling job.
constexpr int BandPixels = 16384;
// Width of an atlas page; a page is as tall as the copies placed on it need.
constexpr int PageWidth = 1024;
// A copy larger than this gets a page of its own, so that it does not set the height of a
// shelf of smaller ones.
constexpr int OwnPagePixels = 128 * 1024;

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t PackedTint(Color tint) {
    return static_cast<std::uint32_t>(Channel(tint.r)) << 24 |
           static_cast<std::uint32_t>(Channel(tint.g)) << 16 |
           static_cast<std::uint32_t>(Channel(tint.b)) << 8 | Channel(tint.a);
}

Color UnpackedTint(std::uint32_t tint) {
    const auto part = [tint](int shift) {
        return static_cast<float>((tint >> shift) & 0xff) / 255.0f;
    };
    return Color{part(24), part(16), part(8), part(0)};
}

}  // namespace

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& key) const {
    std::size_t hash = key.picture;
    for (const std::size_t part :
         {static_cast<std::size_t>(key.width), static_cast<std::size_t>(key.height),
          static_cast<std::size_t>(key.tint), static_cast<std::size_t>(key.turns)}) {
        hash = hash * 1000003u ^ part;
    }
    return hash;
}

// One decoding of a picture, shared by the scaling jobs that read it. They are queued once the
// pixels are there, so that no worker waits for another, ahead of the decoding of the next
// pictures, and the last of them lets the pixels go: the first frame's pictures are not all
// held at once. A job added after that is given a fresh decoding.
class SdlRenderer::Decoding {
  public:
    using Job = std::function<void(const RgbaImage&)>;

    Decoding(WorkerPool& workers, std::function<PictureLoader::Result()> decode)
        : _workers(workers), _decode(std::move(decode)) {}

    // Adds a scaling job; false once the pixels are let go.
    bool Add(Job job) {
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
    // The decoding job.
    void Run() {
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
    // Waits for the scaling jobs, once the decoding job is done.
    void Finish() {
        std::vector<std::future<void>> started;
        {
            const std::lock_guard lock(_mutex);
            started.swap(_started);
        }
        for (std::future<void>& job : started)
            job.get();
    }
    // Once every job is done: what the loader said when the picture did not decode.
    const PictureLoader::Result* Failure() const {
        return !_result.missing && _result.error.empty() ? nullptr : &_result;
    }

  private:
    // With _mutex not held: without workers the job runs here and now.
    void Start(Job job) {
        std::future<void> started = _workers.SubmitFirst([this, job = std::move(job)] {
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

SdlRenderer::SdlRenderer(SdlWindow& window, IResources& resources, ILog& log,
                         PictureLoader* pictures, WorkerPool* workers)
    : _window(window),
      _log(log),
      _ownWorkers(workers == nullptr ? std::make_unique<WorkerPool>(WorkerPool::SpareCores(4))
                                     : nullptr),
      _workers(workers != nullptr ? *workers : *_ownWorkers),
      _ownPictures(pictures == nullptr ? std::make_unique<PictureLoader>(resources, _workers)
                                       : nullptr),
      _loader(pictures != nullptr ? *pictures : *_ownPictures),
      _text(window.Renderer(), resources, log) {
    SDL_Renderer* renderer = _window.Renderer();
    SDL_RendererInfo info{};
    _software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    _white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (_white != nullptr) {
        const Uint32 opaqueWhite = 0xffffffffu;
        SDL_UpdateTexture(_white, nullptr, &opaqueWhite, 4);
        SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    } else {
        _log.Error(std::string("cannot create the blank texture: ") + SDL_GetError());
    }
}

SdlRenderer::~SdlRenderer() {
    for (std::future<void>& job : _scaling)
        job.wait();
    for (const std::shared_ptr<Decoding>& decoding : _decodings)
        decoding->Finish();
    DropPrepared();
    for (const Picture& picture : _pictures) {
        if (picture.texture != nullptr)
            SDL_DestroyTexture(picture.texture);
    }
    if (_white != nullptr)
        SDL_DestroyTexture(_white);
}

Vector2 SdlRenderer::CanvasSize() const {
    return _window.Transform().windowSize;
}

TextureId SdlRenderer::LoadTexture(const std::string& resourcePath) {
    const auto found = _byPath.find(resourcePath);
    if (found != _byPath.end())
        return found->second;
    Picture picture;
    // Only the size is needed now; the pixels may still be decoding when the first frame
    // needs them.
    const PictureLoader::Header header = _loader.Peek(resourcePath, !_software);
    if (header.missing) {
        _log.Error("picture missing, drawing a placeholder: " + resourcePath);
    } else if (!header.error.empty()) {
        _log.Error("picture damaged, drawing a placeholder: " + resourcePath + " (" + header.error +
                   ")");
    } else {
        picture.size = {static_cast<float>(header.width), static_cast<float>(header.height)};
        picture.path = resourcePath;
    }
    _pictures.push_back(std::move(picture));
    const auto id = static_cast<TextureId>(_pictures.size());
    _byPath.emplace(resourcePath, id);
    return id;
}

std::optional<RgbaImage> SdlRenderer::Decoded(Picture& picture) {
    if (picture.path.empty() || picture.damaged)
        return std::nullopt;
    PictureLoader::Result loaded =
        picture.taken ? _loader.Decode(picture.path) : _loader.Take(picture.path);
    picture.taken = true;
    if (!loaded.image.Whole()) {
        Damaged(picture, loaded);
        return std::nullopt;
    }
    return std::move(loaded.image);
}

void SdlRenderer::Damaged(Picture& picture, const PictureLoader::Result& failed) {
    _log.Error("picture damaged, drawing a plain rectangle: " + picture.path + " (" +
               (failed.missing ? std::string("gone") : failed.error) + ")");
    picture.damaged = true;
}

Vector2 SdlRenderer::TextureSize(TextureId texture) const {
    if (texture == 0 || texture > _pictures.size())
        return {};
    return _pictures[texture - 1].size;
}

SDL_Texture* SdlRenderer::Upload(Picture& picture) {
    if (picture.texture != nullptr)
        return picture.texture;
    const std::optional<RgbaImage> image = Decoded(picture);
    if (!image)
        return nullptr;
    picture.texture = SDL_CreateTexture(_window.Renderer(), SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (picture.texture == nullptr ||
        SDL_UpdateTexture(picture.texture, nullptr, image->pixels.data(), image->width * 4) != 0) {
        _log.Error(std::string("cannot upload picture, drawing a plain rectangle (") +
                   SDL_GetError() + ")");
        if (picture.texture != nullptr)
            SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
        picture.damaged = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return picture.texture;
}

void SdlRenderer::BeginFrame(Color clear) {
    _queued.clear();
    // The size is reread every frame: some systems resize without telling us first.
    _window.RefreshSize();
    // The clear waits for the frame's end, so that the scaling started by the draws runs
    // beside it (the first clear of a window takes milliseconds: it makes the frame buffer).
    _clear = clear;
    _clearPending = true;
    const Vector2 drawable = _window.Transform().pixelSize;
    _newSize = !(drawable == _scaledFor);
    _scaledFor = drawable;
    // A page only fills up: once most of it is held by copies let go, it is made anew.
    if (_newSize || _deadArea > _pageArea / 2)
        DropPrepared();
    _unprepared.clear();
}

void SdlRenderer::DropPrepared() {
    for (Page& page : _pages)
        SDL_DestroyTexture(page.texture);
    _pages.clear();
    _scaled.clear();
    _deadArea = 0;
    _pageArea = 0;
}

void SdlRenderer::Draw(const SpriteDraw& sprite) {
    Queued draw;
    draw.picture = sprite.texture;
    draw.center = sprite.center;
    draw.pixelSize = _window.Transform().WorldSizeToPixels(sprite.size);
    draw.rotationDegrees = sprite.rotationDegrees;
    draw.tint = sprite.tint;
    if (_software)
        Prepare(draw);
    _queued.push_back(draw);
}

void SdlRenderer::DrawText(const TextDraw& text) {
    const float scale = _window.Transform().PixelScale().y;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.pixelHeight * scale)), 1, 1024);
    const TextTexture line = _text.Get(text.text, pixelSize);
    if (line.texture == nullptr)
        return;
    Queued draw;
    draw.text = line.texture;
    draw.center = text.center;
    draw.pixelSize = {static_cast<float>(line.width), static_cast<float>(line.height)};
    draw.tint = text.color;
    _queued.push_back(draw);
}

bool SdlRenderer::ScaledKeyOf(Queued& draw, ScaledKey& key) const {
    if (!_software || draw.text != nullptr || draw.picture == 0 || draw.picture > _pictures.size())
        return false;
    const Picture& picture = _pictures[draw.picture - 1];
    if (picture.path.empty() || picture.damaged)
        return false;
    const float turns = draw.rotationDegrees / 90.0f;
    if (std::abs(turns - std::round(turns)) > 1e-4f)
        return false;
    key.picture = draw.picture;
    key.tint = PackedTint(draw.tint);
    key.turns = ((static_cast<int>(std::lround(turns)) % 4) + 4) % 4;
    // Each edge rounded to its pixel, so pictures that meet on the screen meet in pixels too.
    const bool turned = key.turns % 2 != 0;
    const Vector2 center = _window.Transform().WorldToPixel(draw.center);
    const Vector2 extent = turned ? Vector2{draw.pixelSize.y, draw.pixelSize.x} : draw.pixelSize;
    draw.left = static_cast<int>(std::lround(center.x - extent.x * 0.5f));
    draw.top = static_cast<int>(std::lround(center.y - extent.y * 0.5f));
    const int across = static_cast<int>(std::lround(center.x + extent.x * 0.5f)) - draw.left;
    const int down = static_cast<int>(std::lround(center.y + extent.y * 0.5f)) - draw.top;
    key.width = turned ? down : across;
    key.height = turned ? across : down;
    // Very large copies (a picture across the whole window) are cheaper drawn by SDL.
    return key.width > 0 && key.height > 0 && key.width <= 4096 && key.height <= 4096;
}

int SdlRenderer::NewPage(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(_window.Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr)
        return -1;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Page page{texture};
    if (SDL_LockTexture(texture, nullptr, &page.pixels, &page.pitch) != 0) {
        SDL_DestroyTexture(texture);
        return -1;
    }
    _pages.push_back(page);
    _pageArea += width * height;
    return static_cast<int>(_pages.size()) - 1;
}

void SdlRenderer::PlaceNew() {
    if (_placing.empty())
        return;
    const auto extent = [](const ScaledKey& key) {
        const bool turned = key.turns % 2 != 0;
        return std::pair{turned ? key.height : key.width, turned ? key.width : key.height};
    };
    // Tallest first, so that each shelf holds copies of about its height.
    std::vector<const ScaledKey*> tallest;
    for (const ScaledKey& key : _placing)
        tallest.push_back(&key);
    std::stable_sort(tallest.begin(), tallest.end(), [&](const auto* a, const auto* b) {
        return extent(*a).second > extent(*b).second;
    });
    std::vector<const ScaledKey*> small;
    int narrowest = 1;
    for (const ScaledKey* placed : tallest) {
        const auto [w, h] = extent(*placed);
        if (w * h <= OwnPagePixels && w <= PageWidth) {
            small.push_back(placed);
            narrowest = std::max(narrowest, w);
            continue;
        }
        Scaled& copy = _scaled.at(*placed);
        copy.page = NewPage(w, h);
        copy.spot = Spot{0, 0, w, h};
    }
    // The shared page is as narrow as packs the copies in the fewest pixels.
    std::vector<std::pair<const ScaledKey*, PackedSpot>> shared;
    int width = 0;
    int height = 0;
    for (int across = narrowest; !small.empty(); across = std::min(across + 32, PageWidth)) {
        ShelfPacker packer(across, 1 << 20);
        std::vector<std::pair<const ScaledKey*, PackedSpot>> packed;
        int right = 0;
        int bottom = 0;
        for (const ScaledKey* placed : small) {
            const auto [w, h] = extent(*placed);
            const PackedSpot spot = *packer.Place(w, h);
            packed.emplace_back(placed, spot);
            right = std::max(right, spot.x + w);
            bottom = std::max(bottom, spot.y + h);
        }
        if (shared.empty() ||
            static_cast<std::int64_t>(right) * bottom < static_cast<std::int64_t>(width) * height) {
            shared = std::move(packed);
            width = right;
            height = bottom;
        }
        if (across == PageWidth)
            break;
    }
    if (!shared.empty()) {
        const int page = NewPage(width, height);
        for (const auto& [key, spot] : shared) {
            Scaled& copy = _scaled.at(*key);
            copy.page = page;
            copy.spot = Spot{spot.x, spot.y, extent(*key).first, extent(*key).second};
        }
    }
    for (const ScaledKey& key : _placing) {
        const Scaled& copy = _scaled.at(key);
        if (copy.page < 0)
            continue;
        // Large pictures in bands of rows, so that one of them does not keep the rest waiting.
        const Page& target = _pages[static_cast<std::size_t>(copy.page)];
        auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                        static_cast<std::ptrdiff_t>(copy.spot.y) *
                                                            target.pitch) +
                       copy.spot.x;
        const int pitch = target.pitch;
        const int rows = std::max(1, BandPixels / key.width);
        for (int first = 0; first < key.height; first += rows) {
            Scale(key.picture, [key, pixels, pitch, first, rows](const RgbaImage& image) {
                ScalePicture(image, key.width, key.height, UnpackedTint(key.tint), key.turns,
                             pixels, pitch, first, first + rows);
            });
        }
    }
    for (Queued& draw : _queued) {
        if (draw.placing < 0)
            continue;
        const Scaled& copy = _scaled.at(_placing[static_cast<std::size_t>(draw.placing)]);
        draw.page = copy.page;
        draw.spot = copy.spot;
    }
    // Copies without a page are drawn by SDL.
    for (const ScaledKey& key : _placing) {
        if (_scaled.at(key).page < 0)
            _scaled.erase(key);
    }
    _placing.clear();
}

void SdlRenderer::Prepare(Queued& draw) {
    if (draw.picture == 0 || draw.picture > _pictures.size())
        return;
    ScaledKey key{};
    if (!ScaledKeyOf(draw, key))
        return;
    const auto found = _scaled.find(key);
    if (found != _scaled.end()) {
        found->second.lastFrame = _frame;
        draw.page = found->second.page;
        draw.spot = found->second.spot;
        if (draw.page < 0)
            draw.placing = static_cast<int>(std::find(_placing.begin(), _placing.end(), key) -
                                            _placing.begin());
        return;
    }
    // Prepared when it is the first frame at this size, when it was drawn the same way in the
    // frame before (it holds still), or when the picture shows for the first time (a card's
    // pictures, when it opens): SDL would need a texture of the whole picture, decoded on the
    // game's thread and kept, where preparing decodes on the workers and keeps the copy alone.
    // Else SDL draws it.
    Picture& picture = _pictures[draw.picture - 1];
    const bool shown = picture.texture != nullptr || picture.prepared;
    if (!_newSize && !_lastUnprepared.contains(key) && shown) {
        _unprepared.insert(key);
        return;
    }
    picture.prepared = true;
    _scaled.emplace(key, Scaled{-1, {}, _frame});
    draw.placing = static_cast<int>(_placing.size());
    _placing.push_back(key);
}

void SdlRenderer::Scale(TextureId picture, std::function<void(const RgbaImage&)> job) {
    const auto found = _decoding.find(picture);
    if (found != _decoding.end() && found->second->Add(job))
        return;
    Picture& source = _pictures[picture - 1];
    auto decoding = std::make_shared<Decoding>(
        _workers, source.taken ? std::function<PictureLoader::Result()>(
                                     [this, path = source.path] { return _loader.Decode(path); })
                               : _loader.Taker(source.path));
    source.taken = true;
    decoding->Add(std::move(job));
    _scaling.push_back(_workers.Submit([decoding] { decoding->Run(); }));
    _decoding[picture] = decoding;
    _decodings.push_back(std::move(decoding));
}

void SdlRenderer::Flush() {
    SDL_Renderer* renderer = _window.Renderer();
    PlaceNew();
    if (_clearPending) {
        SDL_SetRenderDrawColor(renderer, Channel(_clear.r), Channel(_clear.g), Channel(_clear.b),
                               Channel(_clear.a));
        SDL_RenderClear(renderer);
        _clearPending = false;
    }
    for (std::future<void>& job : _scaling)
        job.get();
    _scaling.clear();
    for (const std::shared_ptr<Decoding>& decoding : _decodings)
        decoding->Finish();
    // A picture found damaged by its decoding is drawn as a plain rectangle, as it would have
    // been had it been found so before it was drawn.
    for (const auto& [id, decoding] : _decoding) {
        Picture& picture = _pictures[id - 1];
        if (const PictureLoader::Result* failure = decoding->Failure();
            failure != nullptr && !picture.damaged) {
            Damaged(picture, *failure);
        }
    }
    if (!_decodings.empty()) {
        std::erase_if(_scaled, [this](const auto& item) {
            return _pictures[item.first.picture - 1].damaged;
        });
        for (Queued& draw : _queued) {
            if (draw.page >= 0 && _pictures[draw.picture - 1].damaged)
                draw.page = -1;
        }
    }
    _decoding.clear();
    _decodings.clear();
    for (Page& page : _pages) {
        if (page.pixels != nullptr)
            SDL_UnlockTexture(page.texture);
        page.pixels = nullptr;
    }
    for (const Queued& draw : _queued) {
        if (draw.page >= 0) {
            const SDL_Rect source{draw.spot.x, draw.spot.y, draw.spot.w, draw.spot.h};
            const SDL_Rect destination{draw.left, draw.top, draw.spot.w, draw.spot.h};
            SDL_RenderCopy(renderer, _pages[static_cast<std::size_t>(draw.page)].texture, &source,
                           &destination);
            continue;
        }
        SDL_Texture* texture = draw.text;
        if (texture == nullptr && draw.picture != 0 && draw.picture <= _pictures.size())
            texture = Upload(_pictures[draw.picture - 1]);
        if (texture == nullptr && std::fmod(std::abs(draw.rotationDegrees), 180.0f) == 0.0f) {
            // A plain rectangle is a fill: SDL's blended fill costs a fraction of a scaled,
            // tinted copy of a one-pixel picture (a dimmed window behind a card, in software).
            const Vector2 center = _window.Transform().WorldToPixel(draw.center);
            const SDL_FRect area{center.x - draw.pixelSize.x * 0.5f,
                                 center.y - draw.pixelSize.y * 0.5f, draw.pixelSize.x,
                                 draw.pixelSize.y};
            SDL_SetRenderDrawColor(renderer, Channel(draw.tint.r), Channel(draw.tint.g),
                                   Channel(draw.tint.b), Channel(draw.tint.a));
            SDL_RenderFillRectF(renderer, &area);
            continue;
        }
        Copy(texture != nullptr ? texture : _white, draw.center, draw.pixelSize,
             draw.rotationDegrees, draw.tint);
    }
    _queued.clear();
}

void SdlRenderer::Copy(SDL_Texture* texture, Vector2 center, Vector2 pixelSize,
                       float rotationDegrees, Color tint) {
    if (texture == nullptr)
        return;
    const Vector2 pixelCenter = _window.Transform().WorldToPixel(center);
    const SDL_FRect destination{pixelCenter.x - pixelSize.x * 0.5f,
                                pixelCenter.y - pixelSize.y * 0.5f, pixelSize.x, pixelSize.y};
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    // The engine turns counter-clockwise with y up; SDL turns clockwise with y down, which
    // looks the other way round on screen.
    SDL_RenderCopyExF(_window.Renderer(), texture, nullptr, &destination,
                      -static_cast<double>(rotationDegrees), nullptr, SDL_FLIP_NONE);
}

RgbaImage SdlRenderer::ReadFrame() {
    Flush();
    RgbaImage image;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_window.Renderer(), &w, &h) != 0 || w <= 0 || h <= 0) {
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(_window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             image.pixels.data(), w * 4) != 0) {
        return RgbaImage{};
    }
    return image;
}

void SdlRenderer::RequestScreenshot(const std::string& path) {
    _screenshotPath = path;
}

void SdlRenderer::EndFrame() {
    Flush();
    if (!_screenshotPath.empty()) {
        // Read back before presenting: after SDL_RenderPresent the back buffer is undefined.
        std::string error;
        if (SavePng(ReadFrame(), _screenshotPath, error)) {
            _log.Info("screenshot saved: " + _screenshotPath);
        } else {
            ++_failedScreenshots;
            _log.Error("cannot save the screenshot " + _screenshotPath + ": " + error);
        }
        _screenshotPath.clear();
    }
    SDL_RenderPresent(_window.Renderer());
    _text.EndFrame();
    _lastUnprepared = std::move(_unprepared);
    _unprepared.clear();
    std::erase_if(_scaled, [this](const auto& item) {
        if (item.second.lastFrame + ScaledKeptFrames >= _frame)
            return false;
        _deadArea += item.second.spot.w * item.second.spot.h;
        return true;
    });
    ++_framesPresented;
    ++_frame;
}

}  // namespace nt
