// ninetiles-art: draws every picture of the game into the resource folder given on the command
// line. Usage: ninetiles-art <output folder> <emoji font> <font licence>
#include <cstdio>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/TileArt.h"

namespace {

bool SaveTile(const std::string& folder, const char* name, nt::art::TileKind kind) {
    nt::art::Canvas canvas(256, 256);
    nt::art::DrawTile(nt::art::Painter(canvas), kind);
    return canvas.SavePng(folder + "/" + name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
        return nt::art::WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: ninetiles-art <output folder> <emoji font> <font licence>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    ok = SaveTile(folder, "tile_turn.png", nt::art::TileKind::Turn) && ok;
    ok = SaveTile(folder, "tile_pass.png", nt::art::TileKind::Pass) && ok;
    ok = SaveTile(folder, "tile_fork.png", nt::art::TileKind::Fork) && ok;
    ok = SaveTile(folder, "tile_crossing.png", nt::art::TileKind::Crossing) && ok;
    ok = SaveTile(folder, "tile_bridge.png", nt::art::TileKind::Bridge) && ok;
    return ok ? 0 : 1;
}
