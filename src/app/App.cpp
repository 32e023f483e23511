#include "app/App.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Driver.hpp"
#include "app/GameScene.hpp"
#include "app/ScriptedPlatform.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"

namespace fs = std::filesystem;

namespace {

std::string DefaultAssets() {
    std::error_code ec;
    if (fs::is_directory("assets", ec)) return fs::absolute("assets", ec).string();
#ifdef LINGKA_SOURCE_ASSETS
    return LINGKA_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace

int App::Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine cl;
    std::string why;
    if (!CommandLine::Parse(argc, argv, cl, why)) {
        err << "lingka: " << why << "\n" << CommandLine::Usage();
        return 2;
    }
    if (cl.help) {
        out << CommandLine::Usage();
        return 0;
    }
    (void)out;
    return 0;
}
