#pragma once
// The three jobs of the solutions tool, kept apart from argument parsing so each stays small.

#include <filesystem>
#include <iosfwd>

namespace nt::solutions_tool {

// Writes DIR/Solutions/level1 ... level48, each the level's solutions as 9-byte records in
// enumeration order. Returns the process exit code.
int WriteAll(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

// Prints the number of solutions of level number `levelNumber` (1-based) and the first few
// as text boards, top row first. Returns the process exit code.
int PrintLevel(int levelNumber, std::ostream& out, std::ostream& err);

// Checks every record of every file under DIR/Solutions: the tile set with allowed rotations,
// valid in every cell, satisfying its level, no trailing bytes or repeats. Prints one line per
// failing file; exit code 0 only when all pass.
int VerifyAll(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

}  // namespace nt::solutions_tool
