#pragma once
// What one key of a store holds, of whichever kind, for tests that put a case's value in a
// store and compare what it holds afterwards.

#include <string>
#include <variant>

#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/MemoryStore.h"

namespace nt::test {

// A value of a kind the game does not read, as its JSON text; read back it is only that.
struct OtherKind {
    std::string json;
    bool operator==(const OtherKind&) const { return true; }
};
// Nothing, a number, a text, or a value of another kind.
using HeldValue = std::variant<std::monostate, int, std::string, OtherKind>;

inline HeldValue HeldIn(const IKeyValueStore& store, const std::string& key) {
    switch (store.KindOf(key)) {
        case StoredKind::Int:
            return store.GetInt(key, 0);
        case StoredKind::Text:
            return *store.GetString(key);
        case StoredKind::Other:
            return OtherKind{};
        case StoredKind::None:
            break;
    }
    return std::monostate{};
}

// Stores `value` under `key`; nothing for nothing.
inline void PutIn(MemoryStore& store, const std::string& key, const HeldValue& value) {
    if (const int* number = std::get_if<int>(&value))
        store.SetInt(key, *number);
    else if (const std::string* text = std::get_if<std::string>(&value))
        store.SetString(key, *text);
    else if (const OtherKind* other = std::get_if<OtherKind>(&value))
        store.SetOther(key, other->json);
}

inline std::string Show(const HeldValue& value) {
    if (const int* number = std::get_if<int>(&value))
        return std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&value))
        return '"' + *text + '"';
    return std::holds_alternative<OtherKind>(value) ? "a value of another kind" : "nothing";
}

}  // namespace nt::test
