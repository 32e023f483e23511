/*
 * Checks SetupScreens from both sides: with a damaged layout it must return false and leave an
 * engine that can still step, and with the source assets it must show the title screen alone. The
 * damaged layouts come from a temporary copy of the layout folder, to which the asset root is
 * pointed. Store, asset root and logging are shared by the whole process, so a case sets what it
 * needs before it creates an engine.
 */
#include "screens/ScreensSetup.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Log.hpp"
#include "screens/PeifangIcon.hpp"
#include "screens/UIManager.hpp"
#include "services/ServicesSetup.hpp"

namespace fs = std::filesystem;

namespace {
// A copy of the source assets' layouts, with one file changed by the case.
struct LayoutCopy {
    // The process id keeps test processes that run side by side apart. Copies within one process
    // share the path, so only one may exist at a time, and the constructor clears leftovers first.
    fs::path root = fs::temp_directory_path() / ("lingka_screens_" + std::to_string(::getpid()));
    LayoutCopy() {
        fs::remove_all(root);
        fs::create_directories(root / "layout");
        for (auto& e : fs::directory_iterator(fs::path(LINGKA_SOURCE_ASSETS) / "layout"))
            fs::copy_file(e.path(), root / "layout" / e.path().filename());
    }
    ~LayoutCopy() { fs::remove_all(root); }
    std::string Read(const std::string& name) {
        std::ifstream in(root / "layout" / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "layout" / name) << text; }
};
}  // namespace

TEST(ScreensSetup, RefusesBrokenLayoutsWithoutCrashing) {
    struct Case {
        const char* what;
        const char* file;
        std::function<std::string(std::string)> edit;  // empty result: delete the file
    };
    // Half of a JSON text leaves its outer bracket open, so it cannot parse. The widget edit
    // searches with the closing quote to match the full name, then replaces only the 16 characters
    // of the name and keeps the quote. If the name were gone from pause.json, replace would throw
    // out_of_range.
    const Case cases[] = {
        {"missing file", "game.json", [](std::string) { return std::string(); }},
        {"not JSON", "peifang.json", [](std::string t) { return t.substr(0, t.size() / 2); }},
        {"missing widget", "pause.json",
         [](std::string t) { return t.replace(t.find("PauseView.endBtn\""), 16, "PauseView.quitBtn"); }},
    };
    lk::KeyValueStore::Get().Open(":memory:");
    lk::SetLogToStderr(false);
    for (const Case& c : cases) {
        // Declared before the engine so that the folder outlives it, since locals are destroyed in
        // reverse order.
        LayoutCopy copy;
        std::string edited = c.edit(copy.Read(c.file));
        if (edited.empty()) fs::remove(copy.root / "layout" / c.file);
        else copy.Write(c.file, edited);
        lk::Assets::SetRoot(copy.root.string());
        lk::Engine engine;
        EXPECT_FALSE(SetupScreens(engine.scene())) << c.what;
        engine.Step(1.f / 60);  // the half-built scene still runs
    }
    lk::SetLogToStderr(true);
}

TEST(ScreensSetup, ShowsTheTitleScreenOnly) {
    lk::KeyValueStore::Get().Open(":memory:");
    lk::Assets::SetRoot(LINGKA_SOURCE_ASSETS);
    lk::Engine engine;
    ASSERT_TRUE(SetupServices(engine.scene(), ServicesOptions{}));
    ASSERT_TRUE(SetupScreens(engine.scene()));
    // The comparison works in both directions: LoginView has to be shown, and a view with another
    // name has to be hidden.
    for (auto& [name, shown] : UIManager::GetInstance()->ViewStates())
        EXPECT_EQ(shown, name == "LoginView") << name;
    ASSERT_NE(UIManager::GetInstance()->PeifangIconTemplate(), nullptr);
    EXPECT_FALSE(UIManager::GetInstance()->PeifangIconTemplate()->gameObject()->activeSelf());
}
