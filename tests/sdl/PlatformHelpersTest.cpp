// The small decisions of the desktop platform: which addresses may be opened, which resource
// folder is used, which keys switch fullscreen, and when SDL starts without a table of compose
// sequences.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/ResourceFolder.h"
#include "platform/sdl/SdlAppServices.h"
#include "tests/sdl/SdlTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace nt {
namespace {

// F11 counts with or without a modifier, while Return and the keypad's Enter need an Alt held.
// Either Alt will do, and a lock bit such as KMOD_NUM beside it must not spoil the match, so the
// modifiers have to be tested as a mask and not for equality.
TEST(IsFullscreenShortcut, F11OrEnterWithAlt) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        bool shortcut;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_LSHIFT, true},
        {SDLK_RETURN, KMOD_LALT, true},   {SDLK_RETURN, KMOD_RALT | KMOD_NUM, true},
        {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false}, {SDLK_a, KMOD_LALT, false},
        {SDLK_ESCAPE, KMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // Zeroed because only sym and mod are filled in below.
        SDL_Keysym key{};
        key.sym = c.key;
        key.mod = c.modifiers;
        EXPECT_EQ(IsFullscreenShortcut(key), c.shortcut);
    }
}

// Sets or unsets an environment variable for one scope, and puts back what was there.
class ScopedVariable {
  public:
    // The old value is copied before anything changes, because the pointer from getenv may no
    // longer hold it after setenv. The name is kept as a bare pointer and must outlive the object,
    // as the literals passed here do.
    ScopedVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was set but empty comes back empty, and one that was unset is unset again;
    // the optional keeps the two apart.
    ~ScopedVariable() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would put the old value back a second time, perhaps after a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* _name;
    std::optional<std::string> _old;
};

// Gives a missing variable a text of its own, so that EXPECT_STREQ can tell unset from empty.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

TEST(EmptyComposeTable, OnlyWhileSdlStartsAndOnlyWhereThePlayerChoseNoTable) {
    struct Case {
        const char* name;
        const char* composeFile;  // XCOMPOSEFILE before, nullptr for unset
        bool ownTable;            // ~/.XCompose exists
        const char* during;
    };
    const Case cases[] = {
        {"nothing chosen", nullptr, false, "/dev/null"},
        {"a table named", "/home/player/compose", false, "/home/player/compose"},
        {"no table named, on purpose", "", false, ""},
        {"a table of the player's own", nullptr, true, "(unset)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScratchFolder home("compose-home");
        if (c.ownTable)
            std::ofstream(home.Path() / ".XCompose") << "include \"%L\"\n";
        // HOME points at the scratch folder, so a compose table in the real home of whoever runs
        // the tests cannot change the outcome.
        const ScopedVariable homeVariable("HOME", home.Path().c_str());
        const ScopedVariable composeVariable("XCOMPOSEFILE", c.composeFile);
        {
            // The inner block ends this object's life while composeVariable still holds the case's
            // value, so the check after it sees what the destructor left. For "nothing chosen",
            // XCOMPOSEFILE reads /dev/null inside the block and is unset again after it.
            const EmptyComposeTable skip;
            EXPECT_STREQ(Variable("XCOMPOSEFILE"), c.during);
            EXPECT_EQ(skip.Active(), std::string_view(c.during) == "/dev/null");
        }
        EXPECT_STREQ(Variable("XCOMPOSEFILE"),
                     c.composeFile != nullptr ? c.composeFile : "(unset)");
    }
}

// The scheme is compared as written, so capitals are refused, and something must follow it. A
// space or a newline further on refuses the address too.
TEST(IsOpenableUrl, OnlyPlainHttpsAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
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

// Members are initialised in the order they are declared, so _scratch has to stay ahead of the
// paths built from it. Each test gets a fresh fixture and with it its own folders.
class ResourceFolderLookup : public testing::Test {
  protected:
    ResourceFolderLookup() : _scratch("lookup") {
        std::filesystem::create_directories(_bin);
        std::filesystem::create_directories(_built);
    }
    test::ScratchFolder _scratch;
    const std::filesystem::path _bin = _scratch.Path() / "bin";
    const std::filesystem::path _built = _scratch.Path() / "build" / "res";
    // Left uncreated by the constructor, so a test decides when an installed copy appears. It is
    // not passed to FindResourceFolder, which has to reach it from _bin.
    const std::filesystem::path _installed = _scratch.Path() / "share" / "ninetiles";
};

// The same call is made twice, and only the new folder between them changes the answer. Paths
// compare by spelling, hence the normalised expectations.
TEST_F(ResourceFolderLookup, PrefersAnInstalledCopyThenTheBuiltOne) {
    EXPECT_EQ(FindResourceFolder(std::nullopt, _bin, _built), _built.lexically_normal());
    std::filesystem::create_directories(_installed);
    EXPECT_EQ(FindResourceFolder(std::nullopt, _bin, _built), _installed.lexically_normal());
}

TEST_F(ResourceFolderLookup, AnAskedForFolderMustExistAndErrorsNameWhatWasTried) {
    // The built folder given here does not exist, which must not matter once the folder asked for
    // does.
    EXPECT_EQ(FindResourceFolder(_built, _bin, "/nonexistent"), _built.lexically_normal());
    const auto missing = _scratch.Path() / "missing";
    try {
        FindResourceFolder(missing, _bin, _built);  // no falling back behind the player's back
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos);
    }
    try {
        // Neither place exists now, so the message has to name both.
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
