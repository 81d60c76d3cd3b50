// Desktop and browser: the pictures a renderer was asked for, one id per resource path: their
// sizes, what is known of their pixels, and their textures, uploaded when SDL first draws them.

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/Vector.h"
#include "engine/platform/Renderer.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/RgbaImage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace nt {

class PictureTextures {
  public:
    // A picture's decoded pixels are not kept: they are decoded again whenever they are needed
    // (most pictures are needed once).
    struct Picture {
        std::string path;       // empty for a placeholder
        bool taken = false;     // from the loader, which decoded it ahead or holds its file
        bool damaged = false;   // drawn as a plain rectangle
        bool prepared = false;  // a copy of it has been prepared
        // Its file arrives after the first frame (in the browser): its size comes from the
        // table of those pictures, and it draws as nothing until the file is there.
        bool awaited = false;
        SDL_Texture* texture = nullptr;  // the picture as it is, uploaded when first drawn so
        Vector2 size;                    // (0, 0) for a placeholder
    };

    // `loader` decodes the pictures, ahead when `decodeAhead`. `laterSizes` has the sizes of
    // the pictures whose files arrive after the first frame (LaterPictureSizes).
    PictureTextures(SDL_Renderer* renderer, PictureLoader& loader, ILog& log, bool decodeAhead,
                    std::unordered_map<std::string, Vector2> laterSizes = {});
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // Each path is loaded once; a missing or damaged one is logged and gets a placeholder. A
    // picture of `laterSizes` is not read yet.
    TextureId Load(const std::string& resourcePath);
    // None for 0 and unknown ids.
    Picture* Find(TextureId id) {
        return id == 0 || id > _pictures.size() ? nullptr : &_pictures[id - 1];
    }
    const Picture* Find(TextureId id) const {
        return id == 0 || id > _pictures.size() ? nullptr : &_pictures[id - 1];
    }
    // The picture's texture, uploaded now if it has none; none for a placeholder, a damaged
    // picture, or an awaited one whose file is not there yet (it is looked for at every draw).
    SDL_Texture* Upload(Picture& picture);
    // Whether Upload would decode and upload `picture` now: it has no texture yet and is not
    // damaged, and it is not awaited, or the files sent after the first frame have arrived.
    bool UploadWaits(const Picture& picture) const {
        return picture.texture == nullptr && !picture.damaged && !picture.path.empty() &&
               (!picture.awaited || _laterArrived);
    }
    // The files of the awaited pictures are there now (or will never come).
    void LaterArrived() { _laterArrived = true; }
    // A job for any thread that decodes the picture (once from what the loader holds, afresh
    // after that).
    std::function<PictureLoader::Result()> Decoder(Picture& picture);
    // Logged, and drawn as a plain rectangle from then on.
    void Damaged(Picture& picture, const PictureLoader::Result& failed);

  private:
    // The decoded pixels, waiting for them if need be; none for a placeholder, or for a picture
    // that turns out damaged.
    std::optional<RgbaImage> Decoded(Picture& picture);

    SDL_Renderer* _renderer;
    PictureLoader& _loader;
    ILog& _log;
    bool _decodeAhead;
    std::vector<Picture> _pictures;  // TextureId n is _pictures[n - 1]
    std::unordered_map<std::string, TextureId> _byPath;
    std::unordered_map<std::string, Vector2> _laterSizes;
    bool _laterArrived = false;
};

// The sizes in "art/later.sizes" of `resources` (one line "art/help_turn.png 256 192" per
// picture whose file arrives after the first frame); none when there is no such file. A line
// that does not read so is logged and left out.
std::unordered_map<std::string, Vector2> LaterPictureSizes(IResources& resources, ILog& log);

}  // namespace nt
