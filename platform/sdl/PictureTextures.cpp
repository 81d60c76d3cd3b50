// Desktop and browser: the code of PictureTextures.h.
#include "platform/sdl/PictureTextures.h"

#include <SDL.h>

namespace nt {

PictureTextures::PictureTextures(SDL_Renderer* renderer, PictureLoader& loader, ILog& log,
                                 bool decodeAhead)
    : _renderer(renderer), _loader(loader), _log(log), _decodeAhead(decodeAhead) {}

PictureTextures::~PictureTextures() {
    for (const Picture& picture : _pictures) {
        if (picture.texture != nullptr)
            SDL_DestroyTexture(picture.texture);
    }
}

TextureId PictureTextures::Load(const std::string& resourcePath) {
    const auto found = _byPath.find(resourcePath);
    if (found != _byPath.end())
        return found->second;
    Picture picture;
    // Only the size is needed now; the pixels may still be decoding when the first frame
    // needs them.
    const PictureLoader::Header header = _loader.Peek(resourcePath, _decodeAhead);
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

std::optional<RgbaImage> PictureTextures::Decoded(Picture& picture) {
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

std::function<PictureLoader::Result()> PictureTextures::Decoder(Picture& picture) {
    std::function<PictureLoader::Result()> decode =
        picture.taken ? std::function<PictureLoader::Result()>(
                            [this, path = picture.path] { return _loader.Decode(path); })
                      : _loader.Taker(picture.path);
    picture.taken = true;
    return decode;
}

void PictureTextures::Damaged(Picture& picture, const PictureLoader::Result& failed) {
    _log.Error("picture damaged, drawing a plain rectangle: " + picture.path + " (" +
               (failed.missing ? std::string("gone") : failed.error) + ")");
    picture.damaged = true;
}

SDL_Texture* PictureTextures::Upload(Picture& picture) {
    if (picture.texture != nullptr)
        return picture.texture;
    const std::optional<RgbaImage> image = Decoded(picture);
    if (!image)
        return nullptr;
    picture.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image->width, image->height);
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

}  // namespace nt
