// ninetiles-levels: see LevelsTool.h.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/levels/LevelsTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    std::string err;
    const int status = nt::LevelsTool::Run(args, out, err);
    // Run has finished by now, so both texts are complete, and errors are printed after output
    // whatever the status.
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}
