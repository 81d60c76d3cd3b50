// The file's text form: what it keeps, what it refuses, and what survives a file cut short.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PreferencesFormat.h"

namespace nt {
namespace {

PreferenceTable SampleTable() {
    PreferenceTable table;
    table.Set("currentLevel", 1234);
    table.Set("boardChanges", -56);
    table.Set("lastUnlockedLevel", 2147483647);
    table.Set("tiles", std::string("T0 P1 F2 \"quoted\" caf\xC3\xA9"));
    table.Set("empty", std::string());
    table.Set("future", ForeignValue{R"([1.50,{"a":null,"b":[true,false]}])"});
    table.Set("ratio", ForeignValue{"0.25"});
    return table;
}

TEST(PreferencesFormat, WritesOneKeyPerLineAndReadsItBackUnchanged) {
    const PreferenceTable table = SampleTable();
    const std::string text = SerializePreferences(table);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 7) << text;
    EXPECT_NE(text.find("\n    \"currentLevel\": 1234,\n"), std::string::npos) << text;

    const ParsedPreferences parsed = ParsePreferences(text);
    EXPECT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.values, table);
    EXPECT_EQ(SerializePreferences(parsed.values), text);
}

TEST(PreferencesFormat, EmptyTableIsAnEmptyObject) {
    const ParsedPreferences parsed = ParsePreferences(SerializePreferences({}));
    EXPECT_EQ(parsed.problem, "");
    EXPECT_TRUE(parsed.values.All().empty());
}

struct ValueCase {
    const char* json;
    PreferenceValue expected;
};

TEST(PreferencesFormat, ReadsOnly32BitIntegersAndTextsAsSuchAndKeepsTheRestVerbatim) {
    const ValueCase cases[] = {
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"-0", 0},
        {"-2147483649", ForeignValue{"-2147483649"}},
        {"2147483648", ForeignValue{"2147483648"}},
        {"18446744073709551616", ForeignValue{"18446744073709551616"}},
        {"1.0", ForeignValue{"1.0"}},
        {"1.50", ForeignValue{"1.50"}},
        {"2e3", ForeignValue{"2e3"}},
        {"true", ForeignValue{"true"}},
        {"null", ForeignValue{"null"}},
        {"[]", ForeignValue{"[]"}},
        {"{}", ForeignValue{"{}"}},
        {R"( [ 1 , [ ] , { "k" : "\u0041\n" , "z" : { } } ] )",
         ForeignValue{R"([1,[],{"k":"A\n","z":{}}])"}},
        {R"("\u00e9\ud83d\udc27")", std::string("\xC3\xA9\xF0\x9F\x90\xA7")},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.json);
        const ParsedPreferences parsed = ParsePreferences(std::string("{\"k\": ") + c.json + "}");
        EXPECT_EQ(parsed.problem, "");
        ASSERT_EQ(parsed.values.All().count("k"), 1U);
        EXPECT_EQ(parsed.values.All().at("k"), c.expected);
    }
}

TEST(PreferencesFormat, LaterDuplicateKeyWins) {
    const ParsedPreferences parsed = ParsePreferences(R"({"k": 1, "k": "two"})");
    EXPECT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.values.GetString("k"), "two");
}

// A file cut at any byte keeps only entries that were complete, each with its true value.
TEST(PreferencesFormat, FileCutShortAtAnyByteNeverYieldsAWrongValue) {
    const PreferenceTable table = SampleTable();
    const std::string text = SerializePreferences(table);
    // For each entry in file order, the length of text that proves it complete.
    std::vector<std::size_t> proofOfCompletion;
    bool first = true;
    for (const auto& entry : table.All()) {
        const std::string quotedKey = "\n    \"" + entry.first + "\"";
        if (!first) {
            // Just past the comma that ends the entry before this one.
            proofOfCompletion.push_back(text.find(quotedKey));
        }
        first = false;
    }
    proofOfCompletion.push_back(text.rfind('}') + 1);
    for (std::size_t length = 0; length < text.size(); ++length) {
        SCOPED_TRACE(length);
        const ParsedPreferences parsed = ParsePreferences(std::string_view(text).substr(0, length));
        if (parsed.problem.empty()) {
            // Only the final newline may go missing without harm.
            EXPECT_EQ(length, text.size() - 1);
            EXPECT_EQ(parsed.values, table);
            continue;
        }
        for (const auto& [key, value] : parsed.values.All()) {
            ASSERT_EQ(table.All().count(key), 1U) << key;
            EXPECT_EQ(value, table.All().at(key)) << key;
        }
        // An entry counts once whatever follows it shows it complete: its comma, or the
        // closing brace. Every such entry is kept, not thrown away with the damage.
        std::size_t complete = 0;
        for (const std::size_t end : proofOfCompletion) {
            complete += length >= end ? 1 : 0;
        }
        EXPECT_EQ(parsed.values.All().size(), complete);
    }
}

TEST(PreferencesFormat, TextsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
    PreferenceTable table;
    table.Set("k", std::string("a\xFF"
                               "b\xC3"));
    const ParsedPreferences parsed = ParsePreferences(SerializePreferences(table));
    EXPECT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.values.GetString("k"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace nt
