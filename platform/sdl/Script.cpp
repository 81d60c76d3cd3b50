#include "platform/sdl/Script.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace nt {

namespace {

// Joins message parts with append: g++ 12 at -O3 warns falsely (-Wrestrict) on chains of
// operator+ that start from a short literal.
std::string Message(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

class LineParser {
  public:
    LineParser(const std::string& name, int line, std::vector<std::string_view> words)
        : _name(name), _line(line), _words(std::move(words)) {}

    void ExpectArguments(std::size_t count) const {
        if (_words.size() - 1 != count) {
            Fail(Message({"'", _words[0], "' takes ", std::to_string(count),
                          count == 1 ? " argument" : " arguments", ", got ",
                          std::to_string(_words.size() - 1)}));
        }
    }

    double Number(std::size_t index, bool mayBeNegative) const {
        const std::string_view word = _words[index];
        double value = 0.0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            Fail(Message({"'", word, "' is not a number"}));
        }
        if (!mayBeNegative && value < 0.0)
            Fail(Message({"'", word, "' must not be negative"}));
        return value;
    }

    Vector2 Point(std::size_t index) const {
        return {static_cast<float>(Number(index, true)),
                static_cast<float>(Number(index + 1, true))};
    }

    std::string_view Word(std::size_t index) const { return _words[index]; }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ScriptError(_name, _line, problem);
    }

  private:
    const std::string& _name;
    int _line;
    std::vector<std::string_view> _words;
};

bool IsKnownKey(std::string_view name) {
    if (name == "back" || name == "escape")
        return true;
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

bool EndsWithPng(std::string_view file) {
    if (file.size() <= 4)
        return false;
    std::string ending(file.substr(file.size() - 4));
    for (char& c : ending)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".png";
}

ScriptCommand ParseLine(const LineParser& p, std::string_view verb) {
    using Kind = ScriptCommand::Kind;
    ScriptCommand command;
    if (verb == "wait") {
        p.ExpectArguments(1);
        command.kind = Kind::Wait;
        command.seconds = p.Number(1, false);
    } else if (verb == "tap" || verb == "touch") {
        p.ExpectArguments(2);
        command.kind = verb == "tap" ? Kind::Tap : Kind::Touch;
        command.from = p.Point(1);
    } else if (verb == "drag") {
        p.ExpectArguments(5);
        command.kind = Kind::Drag;
        command.from = p.Point(1);
        command.to = p.Point(3);
        command.seconds = p.Number(5, false);
    } else if (verb == "key") {
        p.ExpectArguments(1);
        command.kind = Kind::Key;
        command.text = p.Word(1);
        if (!IsKnownKey(command.text))
            p.Fail(Message({"unknown key '", command.text, "'"}));
    } else if (verb == "screenshot") {
        p.ExpectArguments(1);
        command.kind = Kind::Screenshot;
        command.text = p.Word(1);
        if (!EndsWithPng(command.text))
            p.Fail("a screenshot file must end in .png");
    } else if (verb == "quit") {
        p.ExpectArguments(0);
        command.kind = Kind::Quit;
    } else {
        p.Fail(Message({"unknown command '", verb, "'"}));
    }
    return command;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& name) {
    std::vector<ScriptCommand> commands;
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        content = content.substr(0, content.find('#'));
        auto words = Words(content);
        if (words.empty())
            continue;
        const std::string_view verb = words[0];
        const LineParser parser(name, line, std::move(words));
        commands.push_back(ParseLine(parser, verb));
    }
    return commands;
}

std::vector<ScriptCommand> LoadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(path, 0, "cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path);
}

}  // namespace nt
