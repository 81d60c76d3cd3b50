// ninetiles-art: draws every picture of the game into the resource folder given on the command
// line, renders the animals from a colour emoji font and copies that font's licence beside them.
//   ninetiles-art <output folder> <emoji font> <font licence>
//   ninetiles-art --contact-sheet <art folder> <sheet.png>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tools/art/Canvas.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/EmojiArt.h"
#include "tools/art/Glyphs.h"
#include "tools/art/HelpArt.h"
#include "tools/art/IconArt.h"
#include "tools/art/PlayGlyphs.h"
#include "tools/art/TileArt.h"
#include "view/commands/Commands.h"

namespace {

using nt::art::Canvas;
using nt::art::Painter;
using nt::art::Shape;

// Size handed to RenderEmoji for each rim animal. The scene finds pictures by file name, not by
// this number.
constexpr int AnimalSize = 128;
constexpr int ButtonSize = 128;

struct Animal {
    const char* file;    // picture name the scene loads
    // These emoji lie above U+FFFF (the fish is U+1F41F), so a 16-bit character could not hold
    // one; char32_t keeps each as a single value.
    char32_t codePoint;  // the emoji it is rendered from
};

// Rim order of the game's animals.
constexpr Animal Animals[] = {
    {"animal_fish.png", U'\U0001F41F'},      {"animal_cat.png", U'\U0001F431'},
    {"animal_bird.png", U'\U0001F426'},      {"animal_pig.png", U'\U0001F437'},
    {"animal_dog.png", U'\U0001F436'},       {"animal_rabbit.png", U'\U0001F430'},
    {"animal_elephant.png", U'\U0001F418'},  {"animal_rooster.png", U'\U0001F413'},
    {"animal_frog.png", U'\U0001F438'},      {"animal_mouse.png", U'\U0001F42D'},
    {"animal_butterfly.png", U'\U0001F98B'}, {"animal_penguin.png", U'\U0001F427'},
};

// One row of a picture table. `shape` is a function rather than a finished Shape, so a row can
// name a glyph function directly or wrap a call with arguments in a lambda, and nothing is built
// until DrawAll calls it.
struct Glyph {
    const char* file;              // picture name the scene loads
    int width;                     // pixels
    int height;                    // pixels
    std::function<Shape()> shape;  // the white glyph
};

// Every picture but the command table's buttons, which DrawCommandButtons draws.
const Glyph Glyphs[] = {
    {"arrow.png", 128, 64, nt::art::ArrowGlyph},
    {"forbidden.png", 128, 128, nt::art::ForbiddenGlyph},
    {"panel.png", 256, 256, nt::art::PanelGlyph},
    {"close.png", ButtonSize, ButtonSize, nt::art::CloseGlyph},
    {"lock.png", ButtonSize, ButtonSize, nt::art::LockGlyph},
    {"check.png", ButtonSize, ButtonSize, nt::art::CheckGlyph},
    {"star.png", ButtonSize, ButtonSize, nt::art::StarGlyph},
    {"cell_ring.png", ButtonSize, ButtonSize, nt::art::CellRingGlyph},
    {"disc.png", ButtonSize, ButtonSize, nt::art::DiscGlyph},
    {"fullscreen_on.png", ButtonSize, ButtonSize, nt::art::FullscreenGlyph},
    {"fullscreen_off.png", ButtonSize, ButtonSize,
     [] { return nt::art::StruckThrough(nt::art::FullscreenGlyph()); }},
    {"palette_on.png", ButtonSize, ButtonSize, nt::art::PaletteGlyph},
    {"palette_off.png", ButtonSize, ButtonSize,
     [] { return nt::art::StruckThrough(nt::art::PaletteGlyph()); }},
    {"reduce_motion_on.png", ButtonSize, ButtonSize, nt::art::MotionGlyph},
    {"reduce_motion_off.png", ButtonSize, ButtonSize,
     [] { return nt::art::StruckThrough(nt::art::MotionGlyph()); }},
    {"cue_fits.png", 256, 256, nt::art::TileFitsCue},
    {"cue_hint.png", 256, 256, nt::art::TileHintCue},
    {"cue_met.png", ButtonSize, ButtonSize, nt::art::RuleMetCue},
    {"cue_not_met.png", ButtonSize, ButtonSize, nt::art::RuleNotMetCue},
};

// Pictures drawn over the board, where a white glyph alone would vanish on a pale tile: white
// strokes inside a dark halo read on every tile colour, on the background and in grey.
const Glyph OutlinedGlyphs[] = {
    {"cursor.png", 256, 256, nt::art::CursorGlyph},
    {"cursor_carry.png", 256, 256, nt::art::CarryGlyph},
    // A traced track, one picture per track of a tile at rotation 0, and the marks round the
    // animals on the rim: the traced one, one the track joins, one a rule's track misses.
    {"trace_turn.png", 256, 256, [] { return nt::art::TrackLine(nt::art::TileKind::Turn, 0); }},
    {"trace_pass_0.png", 256, 256, [] { return nt::art::TrackLine(nt::art::TileKind::Pass, 0); }},
    {"trace_pass_1.png", 256, 256, [] { return nt::art::TrackLine(nt::art::TileKind::Pass, 1); }},
    {"trace_fork.png", 256, 256, [] { return nt::art::TrackLine(nt::art::TileKind::Fork, 0); }},
    {"trace_crossing.png", 256, 256,
     [] { return nt::art::TrackLine(nt::art::TileKind::Crossing, 0); }},
    {"trace_bridge_0.png", 256, 256,
     [] { return nt::art::TrackLine(nt::art::TileKind::Bridge, 0); }},
    {"trace_bridge_1.png", 256, 256,
     [] { return nt::art::TrackLine(nt::art::TileKind::Bridge, 1); }},
    {"trace_origin.png", 256, 256, nt::art::TraceOriginGlyph},
    {"trace_joined.png", 256, 256, nt::art::TraceJoinedGlyph},
    {"trace_apart.png", 256, 256, nt::art::TraceApartGlyph},
};
// How far, in design units, Grow widens a glyph for its halo. The origin ring reaches 106 + 12 =
// 118 from its centre at 128, so its halo ends at 125, just inside the 256-unit square; a width
// above 10 would be cut off at the edges.
constexpr float HaloWidth = 7.0f;

struct TilePicture {
    const char* file;        // picture name the scene loads
    nt::art::TileKind kind;  // which track
};

// One row per TileKind. A new kind needs a row here as well as a case in DrawTile, and one in
// TrackLine if it is to be traced.
constexpr TilePicture Tiles[] = {
    {"tile_turn.png", nt::art::TileKind::Turn},
    {"tile_pass.png", nt::art::TileKind::Pass},
    {"tile_fork.png", nt::art::TileKind::Fork},
    {"tile_crossing.png", nt::art::TileKind::Crossing},
    {"tile_bridge.png", nt::art::TileKind::Bridge},
};

// Writes a short notice and then the licence file unchanged; both streams are binary so that line
// endings survive. Returns false if either file cannot be opened or the writing fails.
bool CopyLicence(const std::string& licencePath, const std::string& target) {
    std::ifstream in(licencePath, std::ios::binary);
    std::ofstream out(target, std::ios::binary);
    if (!in || !out) {
        std::fprintf(stderr, "ninetiles-art: cannot copy %s to %s\n", licencePath.c_str(),
                     target.c_str());
        return false;
    }
    // Inserting `in.rdbuf()` copies the whole file in one step. It sets the fail bit when it
    // inserts nothing, so an empty licence file also makes the function return false.
    out << "The animal pictures (animal_*.png) are rendered from the Noto Color Emoji font,\n"
           "licensed under the SIL Open Font License 1.1. Its copyright notice and licence,\n"
           "as distributed by Debian, follow.\n\n"
        << in.rdbuf();
    return static_cast<bool>(out);
}

bool SaveGlyph(const std::string& path, int width, int height, const Shape& shape) {
    Canvas canvas(width, height);
    Painter(canvas).Fill(shape, nt::art::Grey(1.0f));
    return canvas.SavePng(path);
}

// Every button of the command table, and a switch's picture when off; a row whose picture no
// glyph draws fails the build.
bool DrawCommandButtons(const std::string& folder) {
    bool ok = true;
    const auto glyphs = nt::art::CommandGlyphs();
    for (const nt::CommandRow& row : nt::Commands) {
        if (row.picture == nullptr)
            continue;
        // Going through string_view compares the characters; comparing two C strings with == would
        // compare their addresses.
        const auto glyph = std::find_if(glyphs.begin(), glyphs.end(), [&row](const auto& g) {
            return std::string_view(g.picture) == row.picture;
        });
        if (glyph == glyphs.end()) {
            std::fprintf(stderr, "ninetiles-art: no glyph draws %s, the picture of %s\n",
                         row.picture, row.name);
            // Carries on after a missing glyph, so that a single run names every row that lacks
            // one.
            ok = false;
            continue;
        }
        // Built once and used for both pictures, so the off picture is the same glyph with a
        // stroke through it.
        const Shape shape = glyph->shape();
        // The save stands before `&& ok` on purpose: written the other way round, && would skip
        // every save after the first failure. DrawAll keeps the same order.
        ok = SaveGlyph(folder + "/" + row.picture, ButtonSize, ButtonSize, shape) && ok;
        if (row.offPicture != nullptr) {
            ok = SaveGlyph(folder + "/" + row.offPicture, ButtonSize, ButtonSize,
                           nt::art::StruckThrough(shape)) &&
                 ok;
        }
    }
    return ok;
}

// Draws every picture and then copies the licence, going on after a failure; the result is true
// only if every step succeeded. The font engine must already be running, since the animals are
// rendered from the font.
bool DrawAll(const std::string& folder, const std::string& fontPath,
             const std::string& licencePath) {
    bool ok = DrawCommandButtons(folder);
    for (const TilePicture& tile : Tiles) {
        Canvas canvas(256, 256);
        nt::art::DrawTile(Painter(canvas), tile.kind);
        ok = canvas.SavePng(folder + "/" + tile.file) && ok;
    }
    for (const Glyph& glyph : Glyphs)
        ok = SaveGlyph(folder + "/" + glyph.file, glyph.width, glyph.height, glyph.shape()) && ok;
    for (const Glyph& glyph : OutlinedGlyphs) {
        Canvas canvas(glyph.width, glyph.height);
        const Painter painter(canvas);
        // The halo goes down first because the grown shape covers the glyph completely; painted
        // second, it would hide the white strokes. Its alpha of 235 out of 255 lets a little of
        // the board show through.
        painter.Fill(nt::art::Grow(glyph.shape(), HaloWidth), nt::art::FromBytes(18, 22, 34, 235),
                     2.0f);
        painter.Fill(glyph.shape(), nt::art::Grey(1.0f));
        ok = canvas.SavePng(folder + "/" + glyph.file) && ok;
    }
    {
        Canvas icon(256, 256);
        nt::art::DrawIcon(icon);
        ok = icon.SavePng(folder + "/icon.png") && ok;
    }
    for (const int size : nt::art::IconSizes) {
        // Each size is drawn afresh from the shapes rather than shrunk from a larger picture;
        // DrawIcon takes its scale from the canvas width, 16 / 256 = 0.0625 for the smallest.
        Canvas icon(size, size);
        nt::art::DrawIcon(icon);
        ok = icon.SavePng(folder + "/icons/icon-" + std::to_string(size) + ".png") && ok;
    }
    {
        Canvas icon(512, 512);
        // At 512 pixels the board is 0.56 * 512, about 287 wide, so its corners lie about 203 from
        // the centre, inside the safe circle's radius of 0.4 * 512, about 205.
        nt::art::DrawIcon(icon, nt::art::IconShape::Maskable);
        ok = icon.SavePng(folder + "/icons/icon-maskable-512.png") && ok;
    }
    for (const auto& [file, picture] : {std::pair{"help_swap.png", nt::art::HelpSwapPicture()},
                                        std::pair{"help_turn.png", nt::art::HelpTurnPicture()},
                                        std::pair{"help_hint.png", nt::art::HelpHintPicture()}}) {
        ok = picture.SavePng(folder + "/" + file) && ok;
    }
    const std::optional<Canvas> rules = nt::art::HelpRulesPicture(fontPath);
    // Testing `rules` first keeps an empty optional from being dereferenced when the emoji font
    // fails; the animals below are guarded in the same way.
    ok = rules && rules->SavePng(folder + "/help_rules.png") && ok;
    for (const Animal& animal : Animals) {
        const std::optional<Canvas> picture =
            nt::art::RenderEmoji(fontPath, animal.codePoint, AnimalSize);
        ok = picture && picture->SavePng(folder + "/" + animal.file) && ok;
    }
    return CopyLicence(licencePath, folder + "/LICENSE-NotoColorEmoji.txt") && ok;
}

}  // namespace

// Exits with 0 on success, 1 when the work fails and 2 when the arguments are wrong.
int main(int argc, char** argv) {
    // Must come before the drawing form, which also has an argc of 4: otherwise "--contact-sheet"
    // would be taken for the output folder.
    if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
        return nt::art::WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: ninetiles-art <output folder> <emoji font> <font licence>\n"
                     "       ninetiles-art --contact-sheet <art folder> <sheet.png>\n");
        return 2;
    }
    std::error_code error;
    // A folder that already exists is no error. The error_code overload does not throw; if the
    // folder cannot be made, CopyLicence cannot open its target and the run still ends with 1.
    std::filesystem::create_directories(argv[1], error);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "ninetiles-art: cannot start the font engine: %s\n", TTF_GetError());
        return 1;
    }
    // The result is kept in a variable so that the font engine is shut down before returning,
    // whether or not the drawing succeeded.
    const bool ok = DrawAll(argv[1], argv[2], argv[3]);
    TTF_Quit();
    return ok ? 0 : 1;
}
