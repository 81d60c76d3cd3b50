// Desktop and browser: the code of PictureTextures.h.
#include "platform/sdl/PictureTextures.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace nt {

// Gives a picture path an id at once and leaves the pixels until something needs them. Load
// records the size from the file's header or from the sizes given in advance; Upload turns the
// decoded pixels into a texture on first use and keeps it, while Decoder hands the decoding out as
// a function for the caller to run. Flags in each Picture tie these together: `taken` sends later
// fetches to the file instead of the loader's store, `damaged` makes Decoded give up, `awaited`
// lets it try again.
PictureTextures::PictureTextures(SDL_Renderer* renderer, PictureLoader& loader, ILog& log,
                                 bool decodeAhead,
                                 std::unordered_map<std::string, Vector2> laterSizes)
    : _renderer(renderer),
      _loader(loader),
      _log(log),
      _decodeAhead(decodeAhead),
      _laterSizes(std::move(laterSizes)) {}

// The renderer must still exist here, as SDL_DestroyRenderer frees its textures itself.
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
    if (const auto later = _laterSizes.find(resourcePath); later != _laterSizes.end()) {
        // Its file is not read now: it may not be there yet.
        picture.size = later->second;
        picture.path = resourcePath;
        picture.awaited = true;
    } else {
        // Only the size is needed now; the pixels may still be decoding when the first frame
        // needs them.
        const PictureLoader::Header header = _loader.Peek(resourcePath, _decodeAhead);
        if (header.missing) {
            _log.Error("picture missing, drawing a placeholder: " + resourcePath);
        } else if (!header.error.empty()) {
            _log.Error("picture damaged, drawing a placeholder: " + resourcePath + " (" +
                       header.error + ")");
        } else {
            picture.size = {static_cast<float>(header.width), static_cast<float>(header.height)};
            // Left empty for a missing or damaged picture, which makes Decoded return nothing
            // without asking the loader.
            picture.path = resourcePath;
        }
    }
    _pictures.push_back(std::move(picture));
    // Ids start at 1: the picture at index 0 gets 1, so 0 is not handed out. A failed picture gets
    // an id too, so its error is logged only on the first Load of its path.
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
    // Neither logged nor marked damaged, so a later call looks for the file again. Once it has
    // arrived, `awaited` is cleared and a missing file counts as damage.
    if (picture.awaited && loaded.missing)
        return std::nullopt;  // not there yet
    picture.awaited = false;
    if (!loaded.image.Whole()) {
        Damaged(picture, loaded);
        return std::nullopt;
    }
    return std::move(loaded.image);
}

// Marked as taken when the function is made, not when it runs, so a fetch in between goes to the
// file. An empty path or a damaged picture is not checked for here.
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
        // Makes the next Upload stop at Decoded instead of decoding and failing again.
        picture.damaged = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return picture.texture;
}

// Reads lines such as "art/a.png 64 32" into a map from path to size. A later line for the same
// path replaces the earlier one; a path holding a space gives more than three fields and is
// refused.
std::unordered_map<std::string, Vector2> LaterPictureSizes(IResources& resources, ILog& log) {
    std::unordered_map<std::string, Vector2> sizes;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = resources.Load("art/later.sizes");
    } catch (const ResourceNotFound&) {
        return sizes;  // every picture is there from the start
    }
    // Read by hand: string streams would add a tenth to the browser's program.
    const std::string text(bytes.begin(), bytes.end());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        std::vector<std::string_view> fields;
        for (std::size_t from = 0; from < line.size();) {
            const std::size_t space = std::min(line.find(' ', from), line.size());
            if (space > from)
                fields.push_back(line.substr(from, space - from));
            from = space + 1;
        }
        int width = 0;
        int height = 0;
        // The whole field must be a positive number: "64px" stops short of the end, "0" fails the
        // last test, and a value too large for int sets the error. A carriage return left after
        // the height refuses the line as well.
        const auto number = [](std::string_view field, int& value) {
            const auto [last, error] =
                std::from_chars(field.data(), field.data() + field.size(), value);
            return error == std::errc() && last == field.data() + field.size() && value > 0;
        };
        if (fields.size() == 3 && number(fields[1], width) && number(fields[2], height)) {
            sizes[std::string(fields[0])] = {static_cast<float>(width), static_cast<float>(height)};
        } else {
            log.Error("picture size unreadable, left out: " + std::string(line));
        }
    }
    return sizes;
}

}  // namespace nt
