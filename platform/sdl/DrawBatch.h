// Desktop and browser: a frame's draws, gathered as they come and carried out at its end through
// SDL_Renderer: prepared copies one to one, and text, pictures and plain rectangles scaled,
// tinted and turned by SDL.

#pragma once

#include <vector>

#include "base/Color.h"
#include "base/Log.h"
#include "base/Vector.h"
#include "engine/platform/Renderer.h"
#include "platform/sdl/FrameBudget.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/PreparedCopies.h"
#include "platform/sdl/SdlWindow.h"

struct SDL_Texture;

namespace nt {

class DrawBatch {
  public:
    DrawBatch(SdlWindow& window, ILog& log);
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    // A new frame, cleared to `clear` when it is carried out.
    void Begin(Color clear);
    // A picture at `pixelSize`, drawn from its prepared copy when `copy` has one.
    void AddPicture(const SpriteDraw& sprite, Vector2 pixelSize, const PreparedCopies::Use& copy);
    // A line of text: a texture of its own size.
    void AddText(SDL_Texture* line, Vector2 center, Vector2 pixelSize, Color color);
    // The copies the frame started are placed: `placed` as PreparedCopies::PlaceNew gives them.
    void Placed(const std::vector<PreparedCopies::Place>& placed);
    // The frame's clear, once.
    void Clear();
    // Draws whose pictures turned out damaged are drawn as plain rectangles.
    void DropCopiesOfDamaged(const PictureTextures& pictures);
    // Makes the textures of the pictures drawn through SDL that have none yet, as far as
    // `budget` allows.
    void Upload(PictureTextures& pictures, FrameBudget& budget);
    // Empties the batch without drawing anything, its clear too.
    void Drop();
    // Carries out the draws and empties the batch.
    void Draw(PictureTextures& pictures, const PreparedCopies& copies);

  private:
    // A picture, a text line or a rectangle.
    struct Queued {
        TextureId picture = 0;
        SDL_Texture* text = nullptr;
        Vector2 center;
        Vector2 pixelSize;
        float rotationDegrees = 0.0f;
        Color tint;
        PreparedCopies::Use copy;
    };

    void Copy(SDL_Texture* texture, Vector2 center, Vector2 pixelSize, float rotationDegrees,
              Color tint);

    SdlWindow& _window;
    SDL_Texture* _white = nullptr;  // 1 x 1, tinted for plain rectangles and placeholders
    std::vector<Queued> _queued;
    Color _clear;
    bool _clearPending = false;
};

}  // namespace nt
