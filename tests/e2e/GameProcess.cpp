/*
 * Runs a program as a child process with its output caught in files, and gives tests the text,
 * JSON and pixel helpers to judge the result. StartProcess hands back a pid, WaitForFile may watch
 * it without reaping it, and FinishProcess must then end the job with the same folder, since the
 * output is read back from there. The points to click or sample come from games played inside the
 * test process, measured on the first call of Points and kept.
 */
#include "tests/e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/soak/Arrangement.h"
#include "tests/soak/NullGame.h"

namespace nt::test {

namespace {

// Writer and reader both take the file names from here. Two processes alive at once need a folder
// each, or they would write over each other's output.
std::filesystem::path OutFile(const std::filesystem::path& folder) {
    return folder / "stdout.txt";
}

std::filesystem::path ErrFile(const std::filesystem::path& folder) {
    return folder / "stderr.txt";
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void BecomeProcess(const std::vector<char*>& argv, const std::string& out,
                                const std::string& err) {
    // O_TRUNC drops what an earlier run in the same folder left, so the text read back belongs to
    // this run alone.
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A launch that fails shows up as an exit status: 126 when the output cannot be redirected,
    // 127 when the program cannot be executed.
    if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
        ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace

// The dummy drivers are only defaults: the final 0 keeps a value that is already set. They are set
// in the test process itself, so later children inherit them too. The folder must exist and only
// receives the output; the child keeps the test's working directory.
pid_t StartProcess(const std::vector<std::string>& command, const std::filesystem::path& folder) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // execv wants writable char pointers, and argv points into these strings, so the vector must
    // not change once argv is filled. All of it is built before the fork because the child may not
    // allocate.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = OutFile(folder).string();
    const std::string err = ErrFile(folder).string();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        BecomeProcess(argv, out, err);
    return pid;
}

// Polls every 5 ms until the process ends or the time is up, then kills and reaps it. The pid is
// spent afterwards, so call this once per process.
RunResult FinishProcess(pid_t pid, const std::filesystem::path& folder, double timeoutSeconds) {
    RunResult result;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int raw = 0;
    while (::waitpid(pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(raw))
        result.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw))
        result.signal = WTERMSIG(raw);
    result.out = ReadText(OutFile(folder));
    result.err = ReadText(ErrFile(folder));
    return result;
}

// Returns true as soon as the path exists, which does not say that its writer has finished. An
// ended process cuts the wait short.
bool WaitForFile(const std::filesystem::path& path, pid_t pid, double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!std::filesystem::exists(path)) {
        // WNOWAIT leaves an ended process to FinishProcess, which reaps it.
        siginfo_t info{};
        // With WNOHANG, waitid also returns 0 while the process runs; si_pid then stays 0, which
        // is why info starts zeroed.
        const bool ended =
            ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid == pid;
        // Looks once more, as the file may have appeared between the loop's check and the
        // process's end.
        if (ended || std::chrono::steady_clock::now() > deadline)
            return std::filesystem::exists(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

RunResult RunProcess(const std::vector<std::string>& command, const std::filesystem::path& folder,
                     double timeoutSeconds) {
    return FinishProcess(StartProcess(command, folder), folder, timeoutSeconds);
}

// Root passes over file permissions, so under root the game is run as nobody, from copies in a
// folder that nobody may enter but not write to.
UnprivilegedGame AsUnprivilegedUser(const std::filesystem::path& folder) {
    if (::geteuid() != 0)
        return {{NT_NINETILES_EXE}, ResourceDir()};
    const std::string setpriv = "/usr/bin/setpriv";
    EXPECT_TRUE(std::filesystem::exists(setpriv)) << "util-linux's setpriv is needed as root";
    const auto exe = folder / "ninetiles";
    const auto resources = folder / "res";
    std::filesystem::copy_file(NT_NINETILES_EXE, exe,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(ResourceDir(), resources,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    ::chmod(folder.c_str(), 0755);
    return {{setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups", exe.string()},
            resources.string()};
}

// A missing file reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content; the temporary stream closes before the function returns.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The false makes a parse error a discarded value instead of an exception; the test is marked
// failed and goes on with a null.
nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << path << " does not parse:\n" << text;
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

// A line that does not parse, even an empty one, fails the test and is left out.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::istringstream lines(ReadText(path));
    std::vector<nlohmann::json> parsed;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(object.is_discarded()) << path << ": " << line;
        if (!object.is_discarded())
            parsed.push_back(object);
    }
    return parsed;
}

namespace {

ScreenPoints MeasurePoints() {
    const Vector2 canvas{static_cast<float>(WindowWidth), static_cast<float>(WindowHeight)};
    ScreenPoints points;
    // Game coordinates grow upwards, window points downwards: at a height of 1280, y 1000 becomes
    // 280.
    const auto flip = [&](Vector2 world) { return Vector2{world.x, canvas.y - world.y}; };
    const auto cells = CellCentres(canvas);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            points.cells[row][column] = flip(cells[row][column]);
    }
    points.pitch = cells[0][1].x - cells[0][0].x;

    // Both level buttons show once the ring is open; the hint shows on an unsolved board.
    // Every bar button keeps its slot in every state; the hint is measured on a fresh board,
    // which offers it.
    NullGameOptions ring;
    ring.canvas = canvas;
    ring.stored = {{"lastUnlockedLevel", 47}, {"currentLevel", 1}};
    NullGame buttons(ring);
    buttons.Settle();
    const auto need = [](std::optional<Vector2> at, const char* what) {
        if (!at)
            throw std::runtime_error(std::string("the null game draws no ") + what);
        return *at;
    };
    points.next = flip(need(buttons.Picture("art/button_next.png"), "next button"));
    points.previous = flip(need(buttons.Picture("art/button_previous.png"), "previous button"));
    NullGameOptions fresh;
    fresh.canvas = canvas;
    NullGame first(fresh);
    first.Settle();
    points.hint = flip(need(first.Picture("art/hint.png"), "hint button"));

    // With advertisements on, the hint opens a card once its advertisement has loaded.
    NullGameOptions ads;
    ads.canvas = canvas;
    ads.noAds = false;
    NullGame card(ads);
    card.Wait(3.0);
    // The tap takes game coordinates, so this point is not flipped.
    card.Tap(need(card.Picture("art/hint.png"), "hint button with advertisements"));
    points.close = flip(need(card.Picture("art/close.png"), "advertisement card"));
    const SpriteDraw panel = card.Sprites("art/panel.png").back();  // the card is on top
    // Four fifths of the way from the centre to the lower left corner: on a panel 500 wide, 200
    // left of centre and 50 inside the edge.
    points.panel = flip(panel.center + Vector2{-0.4f * panel.size.x, -0.4f * panel.size.y});
    points.background = {3.0f, 3.0f};
    return points;
}

}  // namespace

// If measuring throws, the next call tries again.
const ScreenPoints& Points() {
    static const ScreenPoints points = MeasurePoints();
    return points;
}

// Rounds to the nearest pixel, so 719.5 falls outside an image 720 wide. Outside gives -1 in each
// channel, which no real pixel has.
Rgb PixelAt(const RgbaImage& image, Vector2 point) {
    const int x = static_cast<int>(std::lround(point.x));
    const int y = static_cast<int>(std::lround(point.y));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return {-1, -1, -1};
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

std::string Describe(Rgb pixel) {
    return std::to_string(pixel.r) + " " + std::to_string(pixel.g) + " " + std::to_string(pixel.b);
}

}  // namespace nt::test
