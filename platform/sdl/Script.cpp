// Desktop: the code of Script.h.
#include "platform/sdl/Script.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>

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

// Words of the script quoted in a message, cut short when long: a line of megabytes must not
// come back as a message of megabytes.
std::string Quoted(std::string_view word) {
    constexpr std::size_t Longest = 40;
    if (word.size() <= Longest)
        return Message({"'", word, "'"});
    std::size_t cut = Longest;
    // word[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx), the
    // cut moves back: for a three-byte character at bytes 38 to 40 it goes 40, 39, 38, and the
    // whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character
    return Message({"'", word.substr(0, cut), "...'"});
}

// The words are views into `line`, so they are valid only while the script text lives. A carriage
// return counts as a blank, so files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Trailing blanks leave `start` at the end of the line, and no empty word is added for
        // them.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Holds the words of one line, the command at index 0 and its arguments from 1, and turns them
// into checked values; a failed check throws through Fail with the line number. The accessors
// index without a bounds check, so ExpectArguments must run first. The script name is kept by
// reference and must outlive the parser.
class LineParser {
  public:
    LineParser(const std::string& name, int line, std::vector<std::string_view> words)
        : _name(name), _line(line), _words(std::move(words)) {}

    void ExpectArguments(std::size_t count) const {
        // The subtraction is unsigned and needs at least one word; ParseScript skips blank lines
        // before it builds a parser.
        if (_words.size() - 1 != count) {
            Fail(Message({Quoted(_words[0]), " takes ", std::to_string(count),
                          count == 1 ? " argument" : " arguments", ", got ",
                          std::to_string(_words.size() - 1)}));
        }
    }

    double Number(std::size_t index, bool mayBeNegative) const {
        const std::string_view word = _words[index];
        double value = 0.0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character that does not fit, so the end check is what
        // refuses "1.5s". It also accepts "inf" and "nan", which isfinite turns away.
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
            Fail(Message({Quoted(word), " is not a number"}));
        }
        if (!mayBeNegative && value < 0.0)
            Fail(Message({Quoted(word), " must not be negative"}));
        return value;
    }

    // A duration of at most `longest` seconds; `what` names the command in the message.
    double Seconds(std::size_t index, double longest, std::string_view what) const {
        const double seconds = Number(index, false);
        if (seconds > longest) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", longest);
            Fail(Message(
                {Quoted(_words[index]), " is longer than ", what, " may last (", limit, " s)"}));
        }
        return seconds;
    }

    // Uses two words, `index` and `index + 1`. A braced list is evaluated left to right, so when
    // both are bad the error names x.
    Vector2 Point(std::size_t index) const { return {Coordinate(index), Coordinate(index + 1)}; }

    std::string_view Word(std::size_t index) const { return _words[index]; }
    std::string QuotedWord(std::size_t index) const { return Quoted(_words[index]); }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ScriptError(_name, _line, problem);
    }

  private:
    float Coordinate(std::size_t index) const {
        const double value = Number(index, true);
        // The limit is checked before narrowing to float; exactly 100000 still passes, in either
        // direction.
        if (std::abs(value) > MaxScriptCoordinate) {
            Fail(Message({Quoted(_words[index]), " lies off any window (beyond ",
                          std::to_string(static_cast<int>(MaxScriptCoordinate)), ")"}));
        }
        return static_cast<float>(value);
    }

    const std::string& _name;
    int _line;
    std::vector<std::string_view> _words;
};

bool IsKnownKey(std::string_view name) {
    if (name == "back" || name == "escape")
        return true;
    // SDL needs a terminated string, which a view does not promise, hence the copy.
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsPadButton(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str()) !=
           SDL_CONTROLLER_BUTTON_INVALID;
}

bool EndsWithPng(std::string_view file) {
    // More than four bytes are required, so a bare ".png" is refused while "a.PNG" passes.
    return file.size() > 4 && Lower(file.substr(file.size() - 4)) == ".png";
}

// Each branch checks the argument count before it reads any argument, because the accessors rely
// on it. Fail never returns, so a command that reaches the end has passed the checks of its
// branch.
ScriptCommand ParseLine(const LineParser& p, std::string_view verb) {
    using Kind = ScriptCommand::Kind;
    ScriptCommand command;
    if (verb == "wait") {
        p.ExpectArguments(1);
        command.kind = Kind::Wait;
        command.seconds = p.Seconds(1, MaxWaitSeconds, "a wait");
    } else if (verb == "tap" || verb == "touch") {
        p.ExpectArguments(2);
        command.kind = verb == "tap" ? Kind::Tap : Kind::Touch;
        command.from = p.Point(1);
    } else if (verb == "drag") {
        p.ExpectArguments(5);
        command.kind = Kind::Drag;
        command.from = p.Point(1);
        command.to = p.Point(3);
        command.seconds = p.Seconds(5, MaxDragSeconds, "a drag");
    } else if (verb == "key") {
        p.ExpectArguments(1);
        command.kind = Kind::Key;
        command.text = p.Word(1);
        // Only the validity of the chord matters here. The command keeps the text, and PushKey
        // parses it again at delivery.
        if (!ParseKeyChord(command.text))
            p.Fail(Message({"unknown key ", p.QuotedWord(1)}));
    } else if (verb == "pad") {
        p.ExpectArguments(1);
        command.kind = Kind::Pad;
        command.text = p.Word(1);
        if (command.text != "connect" && command.text != "disconnect" && !IsPadButton(command.text))
            p.Fail(Message({"unknown controller button ", p.QuotedWord(1)}));
    } else if (verb == "stick") {
        p.ExpectArguments(3);
        command.kind = Kind::Stick;
        command.from = p.Point(1);
        // Point allows anything up to the window limit, so the stick needs this tighter range of
        // its own.
        if (std::fabs(command.from.x) > 1.0f || std::fabs(command.from.y) > 1.0f)
            p.Fail("a stick position runs from -1 to 1");
        command.seconds = p.Seconds(3, MaxDragSeconds, "a stick");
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
        p.Fail(Message({"unknown command ", Quoted(verb)}));
    }
    return command;
}

}  // namespace

// Peels modifiers off the front and takes what is left as the key. "Ctrl+shift+z" sets ctrl and
// leaves "shift+z", then sets shift and leaves "z".
std::optional<KeyChord> ParseKeyChord(std::string_view text) {
    KeyChord chord;
    // A last '+' is the key itself ("shift++"), never a separator.
    for (std::size_t plus = text.find('+');
         plus != std::string_view::npos && plus + 1 < text.size(); plus = text.find('+')) {
        // A prefix that is neither modifier ends the loop with the text uncut, so "alt+z" is
        // looked up whole as a key name and refused.
        const std::string modifier = Lower(text.substr(0, plus));
        if (modifier == "ctrl")
            chord.ctrl = true;
        else if (modifier == "shift")
            chord.shift = true;
        else
            break;
        text.remove_prefix(plus + 1);
    }
    if (!IsKnownKey(text))
        return std::nullopt;
    chord.key = std::string(text);
    return chord;
}

// Parses everything before returning, so an error anywhere discards the commands gathered so far
// and a bad script is never played in part.
std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& name) {
    std::vector<ScriptCommand> commands;
    // Whether the script's controller is plugged in at this line.
    bool plugged = false;
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further newline, `end` is the text's size and `start` becomes one more, which
        // ends the loop. For "quit", `end` is 4 and `start` 5.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        // A '#' cuts the line even inside a word, so a screenshot name cannot contain one. When
        // there is none, find gives npos and the whole line stays.
        content = content.substr(0, content.find('#'));
        auto words = Words(content);
        if (words.empty())
            continue;
        // This view points into the script text, not into `words`, so it survives the move below.
        const std::string_view verb = words[0];
        const LineParser parser(name, line, std::move(words));
        ScriptCommand& command = commands.emplace_back(ParseLine(parser, verb));
        // A press or a lean with nothing plugged in could only fail when played, after the
        // script had already moved the game on: it is refused with the rest of a bad script.
        if (command.kind == ScriptCommand::Kind::Pad && command.text == "connect") {
            plugged = true;
        } else if (command.kind == ScriptCommand::Kind::Pad && command.text == "disconnect") {
            plugged = false;
        } else if (!plugged && (command.kind == ScriptCommand::Kind::Pad ||
                                command.kind == ScriptCommand::Kind::Stick)) {
            const std::string what =
                command.kind == ScriptCommand::Kind::Pad ? "pad " + command.text : "stick";
            parser.Fail(
                Message({Quoted(what), " needs a controller: put 'pad connect' before it"}));
        }
    }
    return commands;
}

std::vector<ScriptCommand> LoadScript(const std::string& path) {
    std::error_code ignored;
    // Opening a folder as a stream succeeds on some systems and fails only at the read, so folders
    // are caught first. If the check itself fails, the open below decides.
    if (std::filesystem::is_directory(path, ignored))
        throw ScriptError(path, 0, "is a folder, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(path, 0, "cannot read the script");
    // One byte more than allowed tells a script that is too large; pipes work too.
    std::string text(MaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is normal here. Only bad()
    // marks a read error, and gcount() gives the bytes that arrived.
    if (in.bad())
        throw ScriptError(path, 0, "cannot read the script");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxScriptBytes) {
        throw ScriptError(path, 0,
                          Message({"is larger than a script may be (",
                                   std::to_string(MaxScriptBytes >> 20), " MiB)"}));
    }
    return ParseScript(text, path);
}

}  // namespace nt
