#include "tests/e2e/GameFixture.h"

#include <algorithm>
#include <set>

namespace nt::test {

NearlySolved OneSwapFromSolving(int number) {
    const std::vector<Arrangement> solutions = ReadSolutions(number);
    if (solutions.empty()) {
        throw std::runtime_error("level " + std::to_string(number) +
                                 " has no solution file under " + ResourceDir());
    }
    std::set<std::string> known;
    for (const Arrangement& solution : solutions)
        known.insert(FormatTiles(solution));
    NearlySolved nearly;
    nearly.solution = solutions.front();
    for (int first = 0; first < 9; ++first) {
        for (int second = first + 1; second < 9; ++second) {
            Arrangement board = nearly.solution;
            auto& a = board[static_cast<std::size_t>(first)];
            auto& b = board[static_cast<std::size_t>(second)];
            if (a.type == b.type)
                continue;
            std::swap(a, b);
            if (known.count(FormatTiles(board)) == 0) {
                nearly.board = board;
                nearly.first = first;
                nearly.second = second;
                return nearly;
            }
        }
    }
    throw std::runtime_error("every swap of level " + std::to_string(number) +
                             "'s first solution solves it");
}

namespace {

std::string Point(Vector2 at) {
    return std::to_string(static_cast<int>(std::lround(at.x))) + " " +
           std::to_string(static_cast<int>(std::lround(at.y)));
}

}  // namespace

Script& Script::Wait(double seconds) {
    _text << "wait " << seconds << "\n";
    return *this;
}

Script& Script::Tap(Vector2 at) {
    _text << "tap " << Point(at) << "\n";
    return *this;
}

Script& Script::Touch(Vector2 at) {
    _text << "touch " << Point(at) << "\n";
    return *this;
}

Script& Script::Drag(Vector2 from, Vector2 to, double seconds) {
    _text << "drag " << Point(from) << " " << Point(to) << " " << seconds << "\n";
    return *this;
}

Script& Script::Key(const std::string& name) {
    _text << "key " << name << "\n";
    return *this;
}

Script& Script::Pad(const std::string& what) {
    _text << "pad " << what << "\n";
    return *this;
}

Script& Script::Stick(float x, float y, double seconds) {
    _text << "stick " << x << " " << y << " " << seconds << "\n";
    return *this;
}

Script& Script::Screenshot(const std::filesystem::path& file) {
    _text << "screenshot " << file.string() << "\n";
    return *this;
}

Script& Script::Quit() {
    _text << "quit\n";
    return *this;
}

Vector2 GameFixture::Cell(int cell) {
    return Points().cells[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)];
}

Arrangement GameFixture::SavedTiles() const {
    const nlohmann::json prefs = ReadJsonFile(Prefs());
    if (!prefs.contains("tiles") || !prefs["tiles"].is_string()) {
        ADD_FAILURE() << "no tiles saved: " << prefs.dump();
        return {};
    }
    const std::optional<Arrangement> tiles = ParseTiles(prefs["tiles"].get<std::string>());
    if (!tiles) {
        ADD_FAILURE() << "the saved tiles do not read back: " << prefs["tiles"];
        return {};
    }
    return *tiles;
}

RunResult GameFixture::RunGame(const Script& script, bool ads, const std::vector<std::string>& more,
                               bool help) const {
    const auto file = _folder.Path() / "script.txt";
    WriteText(file, script.Text());
    std::vector<std::string> command = {
        NT_NINETILES_EXE,
        "--size",
        std::to_string(WindowWidth) + "x" + std::to_string(WindowHeight),
        "--data-dir",
        Data().string(),
        "--resources",
        ResourceDir(),
        "--script",
        file.string()};
    if (!help)
        command.push_back("--no-help");
    if (!ads)
        command.push_back("--no-ads");
    command.insert(command.end(), more.begin(), more.end());
    return RunProcess(command, _folder.Path());
}

bool IsGreenShade(Rgb pixel) {
    const int lead = pixel.g - std::max(pixel.r, pixel.b);
    return pixel.g > 20 && lead * 5 >= pixel.g;
}

bool IsReddish(Rgb pixel) {
    return pixel.r > 40 && pixel.r * 10 >= std::max(pixel.g, pixel.b) * 14;
}

}  // namespace nt::test
