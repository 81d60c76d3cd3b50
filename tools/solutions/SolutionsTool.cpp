/*
 * Solves levels into packed board records, and checks such records without the solver. Writing
 * walks the levels by 0-based index, joins the records of a level's solutions and puts them into
 * one file per level. Verifying goes the other way: it splits each file into records, rebuilds a
 * board from each and tests it against the tile rules and the level's constraints. It therefore
 * shows that the listed boards are correct, not that the list is complete. Printing solves one
 * level afresh and touches no files.
 */
#include "tools/solutions/SolutionsTool.h"

#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "solve/BoardConstraint.h"
#include "solve/SolutionsManager.h"
#include "solve/Solver.h"

namespace nt::solutions_tool {

namespace {

// Limits only the boards printed; PrintLevel still counts the rest.
constexpr int kBoardsShown = 3;

std::filesystem::path FileOf(const std::filesystem::path& dir, int level) {
    return dir / SolutionsManager::ResourcePath(level);
}

void PrintBoard(const TileGrid& grid, std::ostream& out) {
    // Row 2 is the top of the board, so counting down prints it the right way up.
    for (int row = 2; row >= 0; --row) {
        out << "   ";
        for (const TilePtr& tile : grid[static_cast<std::size_t>(row)]) {
            const std::string cell = std::string(TileTypeMethods::Name(tile->Type)) + "," +
                                     std::string(RotationMethods::Name(tile->Rotation));
            // The width applies to one output only and so is set again for each cell; a longer
            // name widens its column instead of being cut.
            out << ' ' << std::left << std::setw(16) << cell;
        }
        out << '\n';
    }
}

// The reason `record` is not a solution of `level`, or empty when it is one.
std::string CheckRecord(std::span<const std::uint8_t> record, int level) {
    const TileGrid grid = BoardSerializer::FromBytes(record);
    // The tile set is tested before the Board is built, so the neighbour and constraint checks
    // below only see grids that passed.
    if (const auto refusal = Board::CheckTiles(grid))
        return std::string(Describe(*refusal));
    const Board board(grid);
    if (!board.IsValid())
        return "a tile does not meet its neighbours";
    for (const auto& constraint : Level::Get(level)) {
        if (!IsValid(board, *constraint))
            return "a constraint of the level does not hold";
    }
    return {};
}

}  // namespace

int WriteAll(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    std::error_code error;
    // With the error_code form, a directory that already exists is not an error, so the tool can
    // run again over its own output.
    std::filesystem::create_directories(dir / "Solutions", error);
    if (error) {
        err << "cannot create " << (dir / "Solutions") << ": " << error.message() << '\n';
        return 1;
    }
    std::size_t total = 0;
    for (int level = 0; level < Level::Count(); ++level) {
        std::vector<std::uint8_t> bytes;
        for (const TileGrid& grid : Solver::GetSolutions(Level::Get(level))) {
            const auto record = BoardSerializer::ToBytes(grid);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        // Write beside the target and rename, so an interrupted build never leaves a
        // truncated resource that looks complete.
        const std::filesystem::path file = FileOf(dir, level);
        std::filesystem::path partial = file;
        // The suffix extends the full file name, which keeps the partial file in the target's
        // directory and the rename within one directory.
        partial += ".partial";
        {
            std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
            stream.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
            if (!stream) {
                err << "cannot write " << partial << '\n';
                return 1;
            }
        }
        // The stream's block has ended, so the file is closed before it is renamed. An earlier
        // file of that name is replaced.
        std::filesystem::rename(partial, file, error);
        if (error) {
            err << "cannot rename " << partial << ": " << error.message() << '\n';
            return 1;
        }
        total += bytes.size() / BoardSerializer::RecordSize;
    }
    out << "wrote " << Level::Count() << " solution files, " << total << " boards, to "
        << (dir / "Solutions").string() << '\n';
    return 0;
}

int PrintLevel(int levelNumber, std::ostream& out, std::ostream& err) {
    // Callers count levels from 1 while Level::Get counts from 0, hence the subtraction below. A
    // bad number returns 2, the same code as a usage error.
    if (levelNumber < 1 || levelNumber > Level::Count()) {
        err << "level number must be 1 to " << Level::Count() << '\n';
        return 2;
    }
    std::size_t count = 0;
    std::vector<TileGrid> shown;
    for (const TileGrid& grid : Solver::GetSolutions(Level::Get(levelNumber - 1))) {
        // The count goes up for each solution, but only the first three grids are kept: five
        // solutions give a count of 5 and three boards.
        if (count++ < kBoardsShown)
            shown.push_back(grid);
    }
    out << "level " << levelNumber << ": " << count << (count == 1 ? " solution" : " solutions")
        << '\n';
    for (std::size_t i = 0; i < shown.size(); ++i) {
        out << "  solution " << i + 1 << " (top row first):\n";
        PrintBoard(shown[i], out);
    }
    return 0;
}

int VerifyAll(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    // Counts files, not records. A bad file does not end the run, so one pass reports all the
    // failing levels.
    int failing = 0;
    std::size_t boards = 0;
    for (int level = 0; level < Level::Count(); ++level) {
        const std::filesystem::path file = FileOf(dir, level);
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            err << file.string() << ": missing\n";
            ++failing;
            continue;
        }
        // The extra parentheses stop this from being parsed as a function declaration. Stream
        // buffer iterators also keep bytes that formatted input would skip as white space.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                              std::istreambuf_iterator<char>());
        std::string problem;
        // Needs its own test, because a size of 0 is a multiple of the record size.
        if (bytes.empty())
            problem = "no solutions";
        if (bytes.size() % BoardSerializer::RecordSize != 0) {
            problem = "size " + std::to_string(bytes.size()) + " is not a multiple of 9";
        }
        // Created anew for each file, so a board may appear under two levels but not twice under
        // one.
        std::set<std::vector<std::uint8_t>> seen;
        const std::size_t records = bytes.size() / BoardSerializer::RecordSize;
        // Stops at the first problem, and does not start if the size was already wrong, so each
        // file gets at most one message.
        for (std::size_t r = 0; r < records && problem.empty(); ++r) {
            const std::span<const std::uint8_t> record(
                bytes.data() + r * BoardSerializer::RecordSize, BoardSerializer::RecordSize);
            problem = CheckRecord(record, level);
            // insert reports false in second when an equal record is already in the set.
            if (problem.empty() && !seen.insert({record.begin(), record.end()}).second) {
                problem = "repeated board";
            }
            if (!problem.empty())
                problem = "record " + std::to_string(r + 1) + ": " + problem;
        }
        if (!problem.empty()) {
            err << file.string() << ": " << problem << '\n';
            ++failing;
        }
        boards += records;
    }
    if (failing != 0) {
        err << failing << " of " << Level::Count() << " solution files failed\n";
        return 1;
    }
    out << "all " << Level::Count() << " solution files verified, " << boards << " boards\n";
    return 0;
}

}  // namespace nt::solutions_tool
