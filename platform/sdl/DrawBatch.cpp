// Desktop and browser: the code of DrawBatch.h.
#include "platform/sdl/DrawBatch.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/sdl/ColorChannel.h"

namespace nt {

// Queues a frame's draws and carries them out later through the window's SDL renderer. Begin
// empties the queue and notes the clear colour, and the Add calls append to it. Placed then fills
// in where new prepared copies lie, and DropCopiesOfDamaged takes copies away again. Clear has to
// run before Draw, which does not clear by itself and would otherwise have its output wiped. Draw
// walks the queue in the order of the Add calls, so later draws cover earlier ones, and leaves it
// empty.
DrawBatch::DrawBatch(SdlWindow& window, ILog& log) : _window(window) {
    SDL_Renderer* renderer = _window.Renderer();
    // Fills take the renderer's blend mode while copies take their texture's, so both are set;
    // without this one a half-transparent plain rectangle would be painted opaque.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    _white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (_white != nullptr) {
        // All four bytes are equal, so the byte order does not matter. White multiplied by a tint
        // gives the tint itself.
        const Uint32 opaqueWhite = 0xffffffffu;
        SDL_UpdateTexture(_white, nullptr, &opaqueWhite, 4);
        SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    } else {
        log.Error(std::string("cannot create the blank texture: ") + SDL_GetError());
    }
}

// Must run while the window's renderer still exists, since destroying an SDL renderer frees its
// textures too.
DrawBatch::~DrawBatch() {
    if (_white != nullptr)
        SDL_DestroyTexture(_white);
}

void DrawBatch::Begin(Color clear) {
    _queued.clear();
    // The clear waits for the frame's end, so that the scaling started by the draws runs
    // beside it (the first clear of a window takes milliseconds: it makes the frame buffer).
    _clear = clear;
    _clearPending = true;
}

void DrawBatch::AddPicture(const SpriteDraw& sprite, Vector2 pixelSize,
                           const PreparedCopies::Use& copy) {
    _queued.push_back(Queued{sprite.texture, nullptr, sprite.center, pixelSize,
                             sprite.rotationDegrees, sprite.tint, copy});
}

// Only the pointer is kept, so the texture must live until Draw or Drop has emptied the queue.
void DrawBatch::AddText(SDL_Texture* line, Vector2 center, Vector2 pixelSize, Color color) {
    Queued draw;
    draw.text = line;
    draw.center = center;
    draw.pixelSize = pixelSize;
    draw.tint = color;
    _queued.push_back(draw);
}

void DrawBatch::Placed(const std::vector<PreparedCopies::Place>& placed) {
    if (placed.empty())
        return;
    for (Queued& draw : _queued) {
        // A draw with placing 2 takes placed[2]; a negative placing means the draw waits for no
        // new copy and keeps what it has.
        if (draw.copy.placing >= 0)
            draw.copy.at = placed[static_cast<std::size_t>(draw.copy.placing)];
    }
}

void DrawBatch::Clear() {
    if (!_clearPending)
        return;
    SDL_Renderer* renderer = _window.Renderer();
    SDL_SetRenderDrawColor(renderer, Channel(_clear.r), Channel(_clear.g), Channel(_clear.b),
                           Channel(_clear.a));
    SDL_RenderClear(renderer);
    _clearPending = false;
}

void DrawBatch::DropCopiesOfDamaged(const PictureTextures& pictures) {
    for (Queued& draw : _queued) {
        // Page -1 stands for no copy, which sends the draw down the scaled path in Draw.
        if (draw.copy.at.page >= 0 && pictures.Find(draw.picture)->damaged)
            draw.copy.at.page = -1;
    }
}

void DrawBatch::Upload(PictureTextures& pictures, FrameBudget& budget) {
    for (const Queued& draw : _queued) {
        if (draw.copy.at.page >= 0 || draw.text != nullptr)
            continue;
        PictureTextures::Picture* picture = pictures.Find(draw.picture);
        // The budget is asked last because a refusal marks the frame as deferred; asking for a
        // picture that needs no upload could call for another frame without cause.
        if (picture != nullptr && pictures.UploadWaits(*picture) && budget.Allows())
            budget.Run([&] { return pictures.Upload(*picture); });
    }
}

void DrawBatch::Drop() {
    _queued.clear();
    _clearPending = false;
}

void DrawBatch::Draw(PictureTextures& pictures, const PreparedCopies& copies) {
    SDL_Renderer* renderer = _window.Renderer();
    for (const Queued& draw : _queued) {
        // The copy goes out at its own size in whole pixels, so nothing is resampled; tint and
        // rotation are not applied here.
        if (draw.copy.at.page >= 0) {
            const PreparedCopies::Spot& spot = draw.copy.at.spot;
            const SDL_Rect source{spot.x, spot.y, spot.w, spot.h};
            const SDL_Rect destination{draw.copy.left, draw.copy.top, spot.w, spot.h};
            SDL_RenderCopy(renderer, copies.PageTexture(draw.copy.at.page), &source, &destination);
            continue;
        }
        SDL_Texture* texture = draw.text;
        if (texture == nullptr) {
            if (PictureTextures::Picture* picture = pictures.Find(draw.picture)) {
                texture = pictures.Upload(*picture);
                // Skipped altogether, since falling through would show a tinted rectangle in the
                // picture's place.
                if (picture->awaited)
                    continue;  // its file has not arrived yet
            }
        }
        // Half turns leave a rectangle unchanged, so 0, 180 and -360 degrees qualify; 90 or 45
        // degrees go through Copy with the white texture.
        if (texture == nullptr && std::fmod(std::abs(draw.rotationDegrees), 180.0f) == 0.0f) {
            // A plain rectangle is a fill: SDL's blended fill costs a fraction of a scaled,
            // tinted copy of a one-pixel picture (a dimmed window behind a card, in software).
            const Vector2 center = _window.Transform().WorldToPixel(draw.center);
            // From centre to top left corner: centre (100, 50) with size 40 x 20 starts at (80,
            // 40).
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

void DrawBatch::Copy(SDL_Texture* texture, Vector2 center, Vector2 pixelSize, float rotationDegrees,
                     Color tint) {
    // Reached with null when the blank texture could not be created; such a rectangle is left out.
    if (texture == nullptr)
        return;
    const Vector2 pixelCenter = _window.Transform().WorldToPixel(center);
    const SDL_FRect destination{pixelCenter.x - pixelSize.x * 0.5f,
                                pixelCenter.y - pixelSize.y * 0.5f, pixelSize.x, pixelSize.y};
    // SDL keeps these values on the texture, so they are set before every copy; otherwise a tint
    // would carry over to the next draw of the same texture.
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    // The engine turns counter-clockwise with y up; SDL turns clockwise with y down, which
    // looks the other way round on screen.
    SDL_RenderCopyExF(_window.Renderer(), texture, nullptr, &destination,
                      -static_cast<double>(rotationDegrees), nullptr, SDL_FLIP_NONE);
}

}  // namespace nt
