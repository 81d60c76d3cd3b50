#include "engine/prefs/PreferencesFormat.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace nt {
namespace {

using Json = nlohmann::json;

// A text as a JSON string literal. The file is for players to read, so non-ASCII stays as is.
std::string Quote(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A value as it is written in the file.
std::string JsonText(const PreferenceValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return Quote(*text);
    }
    return std::get<ForeignValue>(value).json;
}

// The bytes a value takes, near enough to judge its size without writing it out.
std::size_t ValueBytes(const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return text->size();
    }
    if (const auto* foreign = std::get_if<ForeignValue>(&value)) {
        return foreign->json.size();
    }
    return sizeof(std::int32_t);
}

// A key for a log line: quoted, with control bytes escaped, and cut when long.
std::string KeyForLog(const std::string& key) {
    constexpr std::size_t Shown = 40;
    if (key.size() <= Shown) {
        return Quote(key);
    }
    return Quote(key.substr(0, Shown)) + "...";
}

// An integer the game can read, or the same number kept as a foreign value.
template <typename Integer>
PreferenceValue FromInteger(Integer number) {
    if (std::cmp_greater_equal(number, std::numeric_limits<std::int32_t>::min()) &&
        std::cmp_less_equal(number, std::numeric_limits<std::int32_t>::max())) {
        return static_cast<std::int32_t>(number);
    }
    return ForeignValue{std::to_string(number)};
}

// The file's bytes as the parser takes them, counting how many it has taken, so that the reader
// can tell what lies between the end of an entry and a fault.
class CountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, std::size_t* taken) : _at(at), _taken(taken) {}
    reference operator*() const { return *_at; }
    CountingIterator& operator++() {
        ++_at;
        ++*_taken;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return _at == other._at; }

  private:
    const char* _at;
    std::size_t* _taken;
};

// Collects the entries of the top-level object as the parser walks the bytes. An entry counts
// only once the separator after it has been read: a file cut short inside "1234" must not leave
// a believable 12 behind. Once its comma has been read, though, the entry is whole whatever
// damage follows. Nested values are rebuilt as compact JSON text, floats from the very digits of
// the file, so that they go back out exactly as they came in.
class EntryReader final : public nlohmann::json_sax<Json> {
  public:
    // `taken` counts the bytes of `bytes` that the parser has read so far.
    EntryReader(std::string_view bytes, const std::size_t& taken, std::size_t maxEntryBytes)
        : _bytes(bytes), _taken(taken), _maxEntryBytes(maxEntryBytes) {}

    PreferenceTable values;
    std::string problem;
    std::vector<std::string> oversized;

    bool null() override { return Value(ForeignValue{"null"}); }
    bool boolean(bool value) override { return Value(ForeignValue{value ? "true" : "false"}); }
    bool number_integer(number_integer_t value) override { return Value(FromInteger(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Value(FromInteger(value)); }
    bool number_float(number_float_t /*value*/, const string_t& digits) override {
        return Value(ForeignValue{digits});
    }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t& /*value*/) override { return Fail("binary data in a JSON text"); }

    bool start_object(std::size_t /*elements*/) override { return Open(true); }
    bool start_array(std::size_t /*elements*/) override { return Open(false); }
    bool end_object() override { return Close('}'); }
    bool end_array() override { return Close(']'); }

    bool key(string_t& name) override {
        if (_depth == 1) {
            Commit();
            _pendingKey = std::move(name);
            return true;
        }
        Separate();
        _nested += Quote(name);
        _nested += ':';
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                     const nlohmann::detail::exception& error) override {
        if (_depth == 1 && _pending && CommaFollows(_pendingEnd)) {
            Commit();
        }
        return Fail(error.what());
    }

  private:
    // One array or object being rebuilt inside an entry's value.
    struct Container {
        bool isObject;
        bool empty;
    };

    // Whether the parser has read a comma right after the value that ended by byte `end`. The
    // parser may have read one byte past a number before it knew the number had ended.
    bool CommaFollows(std::size_t end) const {
        std::size_t at = end - 1;
        if (_bytes[at] != ',' && !IsSpace(_bytes[at])) {
            ++at;  // the value's own last byte
        }
        while (at < _taken && IsSpace(_bytes[at])) {
            ++at;
        }
        return at < _taken && _bytes[at] == ',';
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // Holds the value of the top-level entry being read until its separator is seen.
    void SetPending(PreferenceValue value) {
        _pending = std::move(value);
        _pendingEnd = _taken;
    }

    bool Fail(std::string why) {
        problem = std::move(why);
        return false;
    }

    void Commit() {
        if (!_pending) {
            return;
        }
        const std::size_t size = _pendingKey.size() + ValueBytes(*_pending);
        if (size > _maxEntryBytes) {
            oversized.push_back(KeyForLog(_pendingKey) + " (" + std::to_string(size) + " bytes)");
        } else {
            values.Set(_pendingKey, std::move(*_pending));
        }
        _pending.reset();
    }

    // Writes the comma that goes before an array element or an object key, if one is due.
    void Separate() {
        Container& container = _containers.back();
        if (!container.empty) {
            _nested += ',';
        }
        container.empty = false;
    }

    bool Value(PreferenceValue value) {
        if (_depth == 0) {
            return Fail("the top level is not an object");
        }
        if (_depth == 1) {
            SetPending(std::move(value));
            return true;
        }
        if (!_containers.back().isObject) {
            Separate();
        }
        _nested += JsonText(value);
        return true;
    }

    bool Open(bool isObject) {
        if (_depth == 0) {
            if (!isObject) {
                return Fail("the top level is not an object");
            }
            _depth = 1;
            return true;
        }
        if (_depth == 1) {
            _nested.clear();
        } else if (!_containers.back().isObject) {
            Separate();
        }
        _nested += isObject ? '{' : '[';
        _containers.push_back({isObject, true});
        ++_depth;
        return true;
    }

    bool Close(char bracket) {
        --_depth;
        if (_depth == 0) {
            Commit();
            return true;
        }
        _nested += bracket;
        _containers.pop_back();
        if (_depth == 1) {
            SetPending(ForeignValue{std::move(_nested)});
        }
        return true;
    }

    std::string_view _bytes;
    const std::size_t& _taken;
    std::size_t _maxEntryBytes;
    int _depth = 0;
    std::string _pendingKey;
    std::optional<PreferenceValue> _pending;
    // How many bytes the parser had read when the pending value ended.
    std::size_t _pendingEnd = 0;
    std::string _nested;
    std::vector<Container> _containers;
};

}  // namespace

ParsedPreferences ParsePreferences(std::string_view bytes, std::size_t maxEntryBytes) {
    if (bytes.empty()) {
        return {{}, "the file is empty", {}};
    }
    std::size_t taken = 0;
    EntryReader reader(bytes, taken, maxEntryBytes);
    const bool clean =
        Json::sax_parse(CountingIterator(bytes.data(), &taken),
                        CountingIterator(bytes.data() + bytes.size(), &taken), &reader);
    if (!clean && reader.problem.empty()) {
        reader.problem = "the file could not be read";
    }
    return {std::move(reader.values), std::move(reader.problem), std::move(reader.oversized)};
}

std::string SerializePreferences(const PreferenceTable& values) {
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : values.All()) {
        text += separator;
        text += "    ";
        text += Quote(key);
        text += ": ";
        text += JsonText(value);
        separator = ",\n";
    }
    text += "\n}\n";
    return text;
}

}  // namespace nt
