// Desktop and browser: the code of PreparedCopies.h.
#include "platform/sdl/PreparedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/ColorChannel.h"
#include "platform/sdl/PagePacking.h"
#include "platform/sdl/PictureScaler.h"

namespace nt {

namespace {

// Copies not drawn for this many frames are let go.
constexpr std::uint64_t KeptFrames = 120;
// Output pixels of one scaling job.
constexpr int BandPixels = 16384;
// Widest page; a page is as tall as the copies placed on it need.
constexpr int PageWidth = 1024;
// A copy larger than this gets a page of its own, so that it does not set the height of a
// shelf of smaller ones.
constexpr int OwnPagePixels = 128 * 1024;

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

std::size_t PreparedCopies::KeyHash::operator()(const Key& key) const {
    std::size_t hash = key.picture;
    for (const std::size_t part :
         {static_cast<std::size_t>(key.width), static_cast<std::size_t>(key.height),
          static_cast<std::size_t>(key.tint), static_cast<std::size_t>(key.turns)}) {
        hash = hash * 1000003u ^ part;
    }
    return hash;
}

PreparedCopies::PreparedCopies(SDL_Renderer* renderer, PictureTextures& pictures,
                               WorkerPool& workers)
    : _renderer(renderer), _pictures(pictures), _workers(workers) {}

PreparedCopies::~PreparedCopies() {
    for (std::future<void>& job : _scaling)
        job.wait();
    for (const std::shared_ptr<SharedDecoding>& decoding : _decodings)
        decoding->Finish();
    DropAll();
}

void PreparedCopies::BeginFrame(Vector2 drawable) {
    _newSize = !(drawable == _preparedFor);
    _preparedFor = drawable;
    // A page only fills up: once most of it is held by copies let go, it is made anew.
    if (_newSize || _deadArea > _pageArea / 2)
        DropAll();
    _unprepared.clear();
}

void PreparedCopies::DropAll() {
    for (Page& page : _pages)
        SDL_DestroyTexture(page.texture);
    _pages.clear();
    _copies.clear();
    _deadArea = 0;
    _pageArea = 0;
}

bool PreparedCopies::KeyOf(const CanvasTransform& transform, const SpriteDraw& sprite,
                           Vector2 pixelSize, Key& key, Use& use) const {
    const PictureTextures::Picture* picture = _pictures.Find(sprite.texture);
    if (picture == nullptr || picture->path.empty() || picture->damaged || picture->awaited)
        return false;
    const float turns = sprite.rotationDegrees / 90.0f;
    if (std::abs(turns - std::round(turns)) > 1e-4f)
        return false;
    key.picture = sprite.texture;
    key.tint = PackedTint(sprite.tint);
    key.turns = ((static_cast<int>(std::lround(turns)) % 4) + 4) % 4;
    // Each edge rounded to its pixel, so pictures that meet on the screen meet in pixels too.
    const bool turned = key.turns % 2 != 0;
    const Vector2 center = transform.WorldToPixel(sprite.center);
    const Vector2 extent = turned ? Vector2{pixelSize.y, pixelSize.x} : pixelSize;
    use.left = static_cast<int>(std::lround(center.x - extent.x * 0.5f));
    use.top = static_cast<int>(std::lround(center.y - extent.y * 0.5f));
    const int across = static_cast<int>(std::lround(center.x + extent.x * 0.5f)) - use.left;
    const int down = static_cast<int>(std::lround(center.y + extent.y * 0.5f)) - use.top;
    key.width = turned ? down : across;
    key.height = turned ? across : down;
    // Very large copies (a picture across the whole window) are cheaper drawn by SDL.
    return key.width > 0 && key.height > 0 && key.width <= 4096 && key.height <= 4096;
}

PreparedCopies::Use PreparedCopies::Prepare(const CanvasTransform& transform,
                                            const SpriteDraw& sprite, Vector2 pixelSize) {
    Use use;
    Key key{};
    if (!KeyOf(transform, sprite, pixelSize, key, use))
        return use;
    const auto found = _copies.find(key);
    if (found != _copies.end()) {
        found->second.lastFrame = _frame;
        use.at = found->second.at;
        if (use.at.page < 0)
            use.placing = static_cast<int>(std::find(_placing.begin(), _placing.end(), key) -
                                           _placing.begin());
        return use;
    }
    // Prepared when it is the first frame at this size, when it was drawn the same way in the
    // frame before (it holds still), or when the picture shows for the first time (a card's
    // pictures, when it opens): SDL would need a texture of the whole picture, decoded on the
    // game's thread and kept, where preparing decodes on the workers and keeps the copy alone.
    // Else SDL draws it.
    PictureTextures::Picture& picture = *_pictures.Find(sprite.texture);
    const bool shown = picture.texture != nullptr || picture.prepared;
    if (!_newSize && !_lastUnprepared.contains(key) && shown) {
        _unprepared.insert(key);
        return use;
    }
    picture.prepared = true;
    _copies.emplace(key, Copy{{}, _frame});
    use.placing = static_cast<int>(_placing.size());
    _placing.push_back(key);
    return use;
}

int PreparedCopies::NewPage(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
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

std::vector<PreparedCopies::Place> PreparedCopies::PlaceNew() {
    if (_placing.empty())
        return {};
    // Each as it shows on the screen.
    std::vector<PageSize> extents;
    extents.reserve(_placing.size());
    for (const Key& key : _placing) {
        const bool turned = key.turns % 2 != 0;
        extents.push_back(turned ? PageSize{key.height, key.width}
                                 : PageSize{key.width, key.height});
    }
    const PagePlan plan = PackOnPages(extents, PageWidth, OwnPagePixels);
    std::vector<int> pages;
    pages.reserve(plan.pages.size());
    for (const PageSize& page : plan.pages)
        pages.push_back(NewPage(page.width, page.height));
    std::vector<Place> placed(_placing.size());
    for (std::size_t i = 0; i < _placing.size(); ++i) {
        const PagePlace& place = plan.places[i];
        const int page = pages[static_cast<std::size_t>(place.page)];
        if (page < 0) {
            // Without a page it is drawn by SDL.
            _copies.erase(_placing[i]);
            continue;
        }
        placed[i] = Place{page, Spot{place.x, place.y, extents[i].width, extents[i].height}};
        _copies.at(_placing[i]).at = placed[i];
    }
    for (std::size_t i = 0; i < _placing.size(); ++i) {
        const Place& copy = placed[i];
        if (copy.page < 0)
            continue;
        // Large pictures in bands of rows, so that one of them does not keep the rest waiting.
        const Key key = _placing[i];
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
    _placing.clear();
    return placed;
}

void PreparedCopies::Scale(TextureId picture, SharedDecoding::Job job) {
    const auto found = _decoding.find(picture);
    if (found != _decoding.end() && found->second->Add(job))
        return;
    auto decoding =
        std::make_shared<SharedDecoding>(_workers, _pictures.Decoder(*_pictures.Find(picture)));
    decoding->Add(std::move(job));
    _scaling.push_back(_workers.Submit([decoding] { decoding->Run(); }));
    _decoding[picture] = decoding;
    _decodings.push_back(std::move(decoding));
}

bool PreparedCopies::Finish() {
    for (std::future<void>& job : _scaling)
        job.get();
    _scaling.clear();
    for (const std::shared_ptr<SharedDecoding>& decoding : _decodings)
        decoding->Finish();
    // A picture found damaged by its decoding is drawn as a plain rectangle, as it would have
    // been had it been found so before it was drawn.
    for (const auto& [id, decoding] : _decoding) {
        PictureTextures::Picture& picture = *_pictures.Find(id);
        if (const PictureLoader::Result* failure = decoding->Failure();
            failure != nullptr && !picture.damaged) {
            _pictures.Damaged(picture, *failure);
        }
    }
    const bool decoded = !_decodings.empty();
    if (decoded) {
        std::erase_if(_copies, [this](const auto& item) {
            return _pictures.Find(item.first.picture)->damaged;
        });
    }
    _decoding.clear();
    _decodings.clear();
    for (Page& page : _pages) {
        if (page.pixels != nullptr)
            SDL_UnlockTexture(page.texture);
        page.pixels = nullptr;
    }
    return decoded;
}

void PreparedCopies::EndFrame() {
    _lastUnprepared = std::move(_unprepared);
    _unprepared.clear();
    std::erase_if(_copies, [this](const auto& item) {
        if (item.second.lastFrame + KeptFrames >= _frame)
            return false;
        _deadArea += item.second.at.spot.w * item.second.at.spot.h;
        return true;
    });
    ++_frame;
}

}  // namespace nt
