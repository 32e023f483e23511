#include "app/GameScene.hpp"

#include "platform/Assets.hpp"
#include "platform/Log.hpp"

#if __has_include("services/ServicesSetup.hpp")
#include "services/ServicesSetup.hpp"
#define LK_HAS_SERVICES 1
#endif
#if __has_include("data/DataSetup.hpp")
#include "data/DataSetup.hpp"
#define LK_HAS_DATA 1
#endif
#if __has_include("table/TableSetup.hpp")
#include "table/TableSetup.hpp"
#define LK_HAS_TABLE 1
#endif
#if __has_include("flow/FlowSetup.hpp")
#include "flow/FlowSetup.hpp"
#define LK_HAS_FLOW 1
#endif
#if __has_include("screens/ScreensSetup.hpp")
#include "screens/ScreensSetup.hpp"
#define LK_HAS_SCREENS 1
#endif

bool GameScene::Build(lk::Scene& scene, const GameSceneOptions& options, std::vector<std::string>& errors) {
    (void)scene;
    std::string dataDir = options.dataDir.empty() ? lk::Assets::Path("data") : options.dataDir;
    (void)dataDir;
#ifdef LK_HAS_SERVICES
    {
        ServicesOptions so{};
        ServicesOptions::ParseRewardMode(options.reward, so.reward);
        if (!SetupServices(scene, so)) {
            errors.push_back("services could not be set up");
            return false;
        }
    }
#endif
#ifdef LK_HAS_DATA
    if (!SetupData(scene, dataDir, errors)) {
        if (errors.empty()) errors.push_back(dataDir + ": the tables could not be loaded");
        return false;
    }
#endif
#ifdef LK_HAS_TABLE
    if (!SetupTable(scene)) {
        errors.push_back("the table could not be set up (see the log)");
        return false;
    }
#endif
#ifdef LK_HAS_FLOW
    if (!SetupFlow(scene)) {
        errors.push_back("the game flow could not be set up (see the log)");
        return false;
    }
#endif
#ifdef LK_HAS_SCREENS
    if (options.screens && !SetupScreens(scene)) {
        errors.push_back("the screens could not be set up (see the log)");
        return false;
    }
#endif
    return true;
}

bool GameScene::GameRunning() { return false; }
