// ninetiles-solutions: writes, prints and verifies the packaged solution lists of the levels.

#include <charconv>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/solutions/SolutionsTool.h"

namespace {

int Usage() {
    std::cerr << "usage: ninetiles-solutions --out DIR     write DIR/Solutions/level1..level48\n"
                 "       ninetiles-solutions --level N   count and show the solutions of level N"
                 " (1-48)\n"
                 "       ninetiles-solutions --verify DIR  check every record under "
                 "DIR/Solutions\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one option and its value are accepted.
    if (argc != 3)
        return Usage();
    const std::string_view option = argv[1];
    const std::string_view value = argv[2];
    // Turns exceptions thrown by any of the three jobs into a message and exit code 1 instead of
    // ending in std::terminate.
    try {
        if (option == "--out")
            return nt::solutions_tool::WriteAll(argv[2], std::cout, std::cerr);
        if (option == "--verify") {
            return nt::solutions_tool::VerifyAll(argv[2], std::cout, std::cerr);
        }
        if (option == "--level") {
            int number = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            // from_chars stops at the first character that is not part of the number, so "12x"
            // parses as 12 but leaves end short of the text's end. Overflow sets error. The range
            // of levels is left to PrintLevel.
            if (error != std::errc() || end != value.data() + value.size())
                return Usage();
            return nt::solutions_tool::PrintLevel(number, std::cout, std::cerr);
        }
    } catch (const std::exception& e) {
        std::cerr << "ninetiles-solutions: " << e.what() << '\n';
        return 1;
    }
    // Reached only when the option is none of the three.
    return Usage();
}
