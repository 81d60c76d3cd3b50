// The small decisions of the desktop platform: which addresses may be opened, which resource
// folder is used, which keys switch fullscreen, and where UTF-8 characters begin and end.

#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>

#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/ResourceFolder.h"
#include "platform/sdl/SdlAppServices.h"
#include "platform/sdl/Utf8.h"
#include "tests/sdl/SdlTestSupport.h"

namespace nt {
namespace {

TEST(FirstUtf8Character, TakesWholeShortestFormsOnly) {
    struct Case {
        const char* bytes;
        char32_t code;  // 0: no character
        std::size_t length;
    };
    // Bytes after the first character are left alone, as the t after é shows. Refused are a lone
    // continuation byte, a cut or broken sequence, '/' in overlong forms (c0 af, e0 80 af), the
    // surrogate U+D800 (ed a0 80), U+110000 (f4 90 80 80) and ff. "\xc3" and "A" are separate
    // literals because A would otherwise be read as another hex digit.
    for (const Case& c :
         {Case{"A", U'A', 1}, Case{"\xc3\xa9t", 0xE9, 2}, Case{"\xe2\x86\x92", 0x2192, 3},
          Case{"\xf0\x9f\x90\xb8", 0x1F438, 4}, Case{"\xc2\x9b", 0x9B, 2}, Case{"", 0, 0},
          Case{"\x80", 0, 0}, Case{"\xe2\x86", 0, 0},
          Case{"\xc3"
               "A",
               0, 0},
          Case{"\xc0\xaf", 0, 0}, Case{"\xe0\x80\xaf", 0, 0}, Case{"\xed\xa0\x80", 0, 0},
          Case{"\xf4\x90\x80\x80", 0, 0}, Case{"\xff", 0, 0}}) {
        // The bytes are printed escaped, since many of them are not valid text.
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        const std::optional<Utf8Character> got = FirstUtf8Character(c.bytes);
        if (c.length == 0) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->code, c.code);
        EXPECT_EQ(got->length, c.length);
    }
}

TEST(IsFullscreenShortcut, F11OrEnterWithAlt) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        bool shortcut;
    };
    // F11 counts whatever modifiers are held. Enter, on the main keys or the keypad, needs either
    // Alt, and Num Lock beside it does no harm.
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_LSHIFT, true},
        {SDLK_RETURN, KMOD_LALT, true},   {SDLK_RETURN, KMOD_RALT | KMOD_NUM, true},
        {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false}, {SDLK_a, KMOD_LALT, false},
        {SDLK_ESCAPE, KMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // Zeroed first, so that only the key code and the modifiers set below can decide the
        // outcome.
        SDL_Keysym key{};
        key.sym = c.key;
        key.mod = c.modifiers;
        EXPECT_EQ(IsFullscreenShortcut(key), c.shortcut);
    }
}

TEST(IsOpenableUrl, OnlyPlainHttpsAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme is matched in lower case only, something must follow it, and a space or line
    // break anywhere in the address rules it out.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.com", false},
        {"https://", false},
        {"HTTPS://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

// Lays out a scratch tree with a program folder and a built resource folder, the two places handed
// to FindResourceFolder by the tests.
class ResourceFolderLookup : public testing::Test {
  protected:
    ResourceFolderLookup() : _scratch("lookup") {
        std::filesystem::create_directories(_bin);
        std::filesystem::create_directories(_built);
    }
    // Must stay declared before the paths below: members are initialised in order of declaration,
    // and each path is derived from the scratch folder.
    test::ScratchFolder _scratch;
    const std::filesystem::path _bin = _scratch.Path() / "bin";
    const std::filesystem::path _built = _scratch.Path() / "build" / "res";
    // Left uncreated, so a test can start without an installed copy. It is never passed to the
    // lookup, which has to find it from the program folder beside it.
    const std::filesystem::path _installed = _scratch.Path() / "share" / "ninetiles";
};

TEST_F(ResourceFolderLookup, PrefersAnInstalledCopyThenTheBuiltOne) {
    // The arguments are the same in both calls; only the installed folder appearing in between
    // changes the answer. Paths compare by their spelling, so the result must come back
    // normalised.
    EXPECT_EQ(FindResourceFolder(std::nullopt, _bin, _built), _built.lexically_normal());
    std::filesystem::create_directories(_installed);
    EXPECT_EQ(FindResourceFolder(std::nullopt, _bin, _built), _installed.lexically_normal());
}

TEST_F(ResourceFolderLookup, AnAskedForFolderMustExistAndErrorsNameWhatWasTried) {
    EXPECT_EQ(FindResourceFolder(_built, _bin, "/nonexistent"), _built.lexically_normal());
    // The built folder does exist here, so a lookup that fell back to it would return instead of
    // throwing.
    const auto missing = _scratch.Path() / "missing";
    try {
        FindResourceFolder(missing, _bin, _built);  // no falling back behind the player's back
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos);
    }
    try {
        // Now neither the installed nor the built folder exists, and the message must name both.
        FindResourceFolder(std::nullopt, _bin, _scratch.Path() / "gone");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("share/ninetiles"), std::string::npos) << message;
        EXPECT_NE(message.find("gone"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace nt
