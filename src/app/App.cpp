/*
 * Turns a command line into one run of the game and an exit code. Main settles the asset, table
 * and data folders and opens the process-wide key-value store, then hands over to seeded bot
 * games, a script, a single bot game or the ordinary engine loop. Each of these plays on a scene
 * assembled by StartRun, which a script can call again to restart. The store has to be open before
 * a scene is built and is closed only after the engine is gone.
 */
#include "app/App.hpp"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>

#include "app/Autoplay.hpp"
#include "app/CommandLine.hpp"
#include "app/Driver.hpp"
#include "app/GameScene.hpp"
#include "app/ScriptedPlatform.hpp"
#include "data/DataChecker.hpp"
#include "data/DataManager.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/sdl/SdlPlatform.hpp"

namespace fs = std::filesystem;

namespace {

// An assets folder in the working directory wins, but only if it has a data subfolder; otherwise
// the path compiled in is used, or a relative one that Main then checks.
std::string DefaultAssets() {
    std::error_code ec;
    if (fs::is_directory("assets/data", ec)) return fs::absolute("assets", ec).string();
#ifdef LINGKA_SOURCE_ASSETS
    return LINGKA_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

/// The platform's folder for this app's files; the working folder when there is none.
std::string PrefPath() {
    std::string path(1, '.');
    // SDL allocates the returned string, so it is copied and then released with SDL_free; null
    // leaves the path at ".".
    if (char* pref = SDL_GetPrefPath("zolt", "lingka")) {
        path = pref;
        SDL_free(pref);
    }
    return path;
}

/// A private folder for a headless run's store, removed when the run ends.
struct TempDir {
    std::string path;
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    bool Make() {
        // mkdtemp overwrites the X's in place, so it needs a writable buffer; path stays empty on
        // failure and the destructor then removes nothing.
        std::string tmpl = (fs::temp_directory_path() / "lingka-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return false;
        path = tmpl;
        return true;
    }
};

/// One start of the game: the platform, the engine and the assembled scene.
struct Run {
    std::unique_ptr<lk::Engine> engine;
    // Borrowed from the platform that the engine owns, so it is valid only as long as that engine.
    ScriptedPlatform* input = nullptr;
};

// Replaces whatever run holds with a fresh start; on false, run.engine is null and the reason is
// in err.
bool StartRun(const CommandLine& cl, Run& run, std::ostream& err) {
    run.engine.reset();
    run.input = nullptr;
    // The seed is set before the scene is built, so random draws made during assembly follow it
    // too.
    lk::Random::FixSeed(cl.seed);
    std::unique_ptr<lk::IPlatform> inner;
    if (!cl.headless) {
        std::string why;
        inner = lk::MakeSdlPlatform(lk::SdlOptions{}, &why);
        if (!inner) {
            err << "lingka: cannot open a window: " << why << " (use --headless to run without one)\n";
            return false;
        }
    } else {
        inner = lk::MakeHeadlessPlatform();
    }
    auto platform = std::make_unique<ScriptedPlatform>(std::move(inner));
    // The raw pointer is taken before ownership moves into the engine.
    run.input = platform.get();
    run.engine = std::make_unique<lk::Engine>(std::move(platform));

    GameSceneOptions so;
    so.dataDir = cl.tables;
    so.reward = cl.reward;
    std::vector<std::string> errors;
    if (!GameScene::Build(run.engine->scene(), so, errors)) {
        err << "lingka: the game could not start:\n";
        for (auto& e : errors) err << e << '\n';
        run.engine.reset();
        return false;
    }
    GameScene::WatchLifecycle(*run.engine);
    return true;
}

// Returns 2 for an unreadable script, 1 for a failed screenshot, and otherwise the driver's own
// code; "-" reads standard input.
int RunScript(const CommandLine& cl, Run& run, std::ostream& out, std::ostream& err) {
    std::ifstream file;
    std::istream* in = &std::cin;
    std::string name = "-";
    if (cl.script != "-") {
        file.open(cl.script);
        if (!file) {
            err << "lingka: cannot read the script " << cl.script << '\n';
            return 2;
        }
        in = &file;
        name = cl.script;
    }
    Driver driver(*run.engine, run.input);
    driver.SetRestartHandler([&](std::string& why) {
        // StartRun's messages are collected here so that they reach the driver through why instead
        // of going straight to err.
        std::ostringstream reasons;
        // The old scene goes first: its managers are the instances until it does.
        if (!StartRun(cl, run, reasons)) {
            why = "restart failed: " + reasons.str();
            return false;
        }
        // StartRun has replaced both the engine and the input, so the driver must drop its old
        // references before the next step.
        driver.Rebind(*run.engine, run.input);
        return true;
    });
    int code = driver.RunScript(*in, out, err, name);
    if (code == 0 && !cl.screenshot.empty()) {
        // The last frame drawn by the script's last step.
        if (!run.engine->platform().renderer().Screenshot(cl.screenshot)) {
            err << "lingka: could not write the screenshot " << cl.screenshot
                << (cl.headless ? " (a headless run draws nothing)" : "") << '\n';
            return 1;
        }
    }
    return code;
}

/// The bot over several seeds, each a fresh start on an empty store: one table row per game.
int PlaySeeds(CommandLine cl, std::ostream& out, std::ostream& err) {
    // Seeds are consecutive: a first seed of 7 with botSeeds 3 plays 7, 8 and 9.
    uint64_t first = cl.seed.value_or(1);
    out << "| seed | years | ending | humans | cards | stones | highest realm |\n"
        << "|---:|---:|---|---:|---:|---:|---|\n";
    int survived15 = 0, fourthRealm = 0;
    for (int i = 0; i < cl.botSeeds; ++i) {
        cl.seed = first + i;
        lk::KeyValueStore::Get().Open(":memory:");
        // Scoped to the loop body, so one game's engine is destroyed before the next game's store
        // is opened.
        Run run;
        if (!StartRun(cl, run, err)) return 1;
        // The bot's progress is held back to keep the table on out intact, and is shown only if
        // the game fails.
        std::ostringstream progress;
        Driver driver(*run.engine, run.input);
        Autoplay::Options bo;
        bo.maxYears = cl.botYears;
        bo.craft = !cl.botPacksOnly;
        bo.seed = *cl.seed;
        Autoplay bot(driver, progress, bo);
        if (bot.Play() != 0) {
            err << progress.str();
            return 1;
        }
        const auto& r = bot.result();
        // Dying in year Y means Y - 1 whole years survived.
        int survived = r.years;
        if (survived >= 15) ++survived15;
        if (r.realmRank >= 4) ++fourthRealm;
        out << "| " << *cl.seed << " | " << survived << " | " << r.ending << " | " << r.humans << " | " << r.cards
            << " | " << r.stones << " | " << r.realmRank << ": " << r.realm << " (" << r.maxHumanId << ") |\n";
        out.flush();
    }
    out << "\n" << survived15 << " of " << cl.botSeeds << " games survived at least 15 years; " << fourthRealm
        << " reached the fourth realm or higher (realm 1 is the lowest human that counts for recipes).\n";
    return 0;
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
    // Comes before the asset root and the store are set up, so a table check depends on neither.
    if (!cl.checkData.empty()) return RunDataCheck(cl.checkData, out);

    lk::Assets::SetRoot(cl.assetsDir.empty() ? DefaultAssets() : cl.assetsDir);
    std::error_code ec;
    if (!fs::is_directory(lk::Assets::Root(), ec)) {
        err << "lingka: no asset folder at " << lk::Assets::Root() << '\n';
        return 1;
    }
    // The default lies under the asset root, so it can be resolved only after SetRoot.
    if (cl.tables.empty()) cl.tables = lk::Assets::Path("data");

    // Declared before the run so that it is destroyed after it, when the engine no longer needs
    // the folder.
    TempDir temp;
    std::string dataDir = cl.dataDir;
    // An explicit data folder wins even in a headless run, and is then kept afterwards.
    if (dataDir.empty()) {
        if (cl.headless) {
            if (!temp.Make()) {
                err << "lingka: cannot make a temporary data folder\n";
                return 1;
            }
            dataDir = temp.path;
        } else {
            dataDir = PrefPath();
        }
    }
    fs::create_directories(dataDir, ec);
    std::string storePath = (fs::path(dataDir) / "lingka.db").string();
    if (!lk::KeyValueStore::Get().Open(storePath)) {
        err << "lingka: cannot open the save store " << storePath << '\n';
        return 1;
    }

    // Branches off before StartRun because each seed makes its own start.
    if (cl.botSeeds > 0) return PlaySeeds(cl, out, err);

    Run run;
    if (!StartRun(cl, run, err)) {
        lk::KeyValueStore::Get().Close();
        return 1;
    }
    int code = 0;
    // A script takes precedence when autoplay is requested as well.
    if (!cl.script.empty()) {
        code = RunScript(cl, run, out, err);
    } else if (cl.autoplay) {
        Driver driver(*run.engine, run.input);
        Autoplay::Options bo;
        bo.maxYears = cl.botYears;
        bo.craft = !cl.botPacksOnly;
        bo.seed = cl.seed.value_or(0);
        code = Autoplay(driver, out, bo).Play();
    } else {
        run.engine->Run();
    }
    // The engine goes first, so that nothing in the scene's teardown meets a closed store.
    run.engine.reset();
    lk::KeyValueStore::Get().Close();
    return code;
}
