// Desktop and browser: prepared copies for SDL's software renderer: a picture drawn at a size,
// tint and quarter turn is scaled and tinted once on the workers into an atlas page, then copied
// one to one. Owns the pages, their placing and the scaling jobs.

#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Vector.h"
#include "engine/platform/Renderer.h"
#include "platform/sdl/CanvasTransform.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/SharedDecoding.h"
#include "platform/sdl/WorkerPool.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace nt {

class PreparedCopies {
  public:
    // A rectangle of pixels on a page.
    struct Spot {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    // A prepared copy's place: its page (-1 for none) and where on it.
    struct Place {
        int page = -1;
        Spot spot{};
    };
    // What a draw uses of the copies: the copy's place, the pixels the draw covers, or else the
    // copy still to be placed at the frame's end (an index into what PlaceNew returns).
    struct Use {
        Place at;
        int left = 0;
        int top = 0;
        int placing = -1;
    };

    PreparedCopies(SDL_Renderer* renderer, PictureTextures& pictures, WorkerPool& workers);
    // Waits for the scaling still running.
    ~PreparedCopies();
    PreparedCopies(const PreparedCopies&) = delete;
    PreparedCopies& operator=(const PreparedCopies&) = delete;

    // At the start of a frame drawn at `drawable` pixels: a new size starts the copies afresh.
    void BeginFrame(Vector2 drawable);
    // Finds or starts the prepared copy of `sprite`, drawn at `pixelSize`. None for a picture
    // that turns (not by quarter turns), is a placeholder or damaged, is very large, or that SDL
    // draws itself: one already shown, drawn another way in the frame before.
    Use Prepare(const CanvasTransform& transform, const SpriteDraw& sprite, Vector2 pixelSize);
    // Places the copies the frame's draws started, on pages made to hold just them, and starts
    // their scaling: where each went, by its `placing` (page -1 for one SDL draws itself).
    std::vector<Place> PlaceNew();
    // Waits for the frame's scaling and unlocks the pages. True when pictures were decoded for
    // it: a picture found damaged then has lost its copies.
    bool Finish();
    SDL_Texture* PageTexture(int page) const {
        return _pages[static_cast<std::size_t>(page)].texture;
    }
    // After the frame is presented: copies not drawn for a while are let go.
    void EndFrame();

  private:
    // A picture prepared at one pixel size, tint and quarter turn.
    struct Key {
        TextureId picture;
        int width;
        int height;
        std::uint32_t tint;
        int turns;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Copy {
        Place at;  // page -1 until placed
        std::uint64_t lastFrame = 0;
    };
    // A texture that copies share, locked while the workers write into it.
    struct Page {
        SDL_Texture* texture = nullptr;
        void* pixels = nullptr;  // while locked
        int pitch = 0;
    };

    // The key of a draw that may be prepared, and the pixels it covers; false for one that SDL
    // draws itself.
    bool KeyOf(const CanvasTransform& transform, const SpriteDraw& sprite, Vector2 pixelSize,
               Key& key, Use& use) const;
    // A locked page of `width` x `height`, or -1.
    int NewPage(int width, int height);
    // Queues `job` on a worker once `picture` is decoded, on a worker too.
    void Scale(TextureId picture, SharedDecoding::Job job);
    void DropAll();

    SDL_Renderer* _renderer;
    PictureTextures& _pictures;
    WorkerPool& _workers;
    std::unordered_map<Key, Copy, KeyHash> _copies;
    std::vector<Page> _pages;
    std::vector<Key> _placing;                                // the copies to place at the end
    int _pageArea = 0;                                        // pixels of all pages
    int _deadArea = 0;                                        // of them held by copies let go
    std::vector<std::future<void>> _scaling;                  // the decodings of this frame,
    std::vector<std::shared_ptr<SharedDecoding>> _decodings;  // which the scaling shares,
    std::unordered_map<TextureId, std::shared_ptr<SharedDecoding>> _decoding;  // the last of each
    bool _newSize = false;                             // the first frame at this drawable size
    std::unordered_set<Key, KeyHash> _unprepared;      // drawn by SDL this frame
    std::unordered_set<Key, KeyHash> _lastUnprepared;  // and the frame before
    Vector2 _preparedFor;                              // the drawable size the copies were made for
    std::uint64_t _frame = 1;
};

}  // namespace nt
