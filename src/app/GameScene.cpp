/*
 * Brings the game up by running the module setups one after another, and saves a running game when
 * the app is paused. Build stops at the first setup that fails and returns false with at least one
 * message in errors. The lifecycle hook relies on GameRunning, which reads the state of the game
 * view.
 */
#include "app/GameScene.hpp"

#include "platform/Assets.hpp"
#include "platform/Log.hpp"

#include "services/ServicesSetup.hpp"
#include "data/DataManager.hpp"
#include "data/DataSetup.hpp"
#include "table/TableSetup.hpp"
#include "flow/FlowSetup.hpp"
#include "screens/GameView.hpp"
#include "screens/ScreensSetup.hpp"
#include "screens/UIManager.hpp"

bool GameScene::Build(lk::Scene& scene, const GameSceneOptions& options, std::vector<std::string>& errors) {
    std::string dataDir = options.dataDir.empty() ? lk::Assets::Path("data") : options.dataDir;
    {
        ServicesOptions so{};
        ServicesOptions::ParseRewardMode(options.reward, so.reward);
        if (!SetupServices(scene, so)) {
            errors.push_back("services could not be set up");
            return false;
        }
    }
    if (!SetupData(scene, dataDir, errors)) {
        // Messages already in the list are kept; this general one is added only when the list is
        // empty.
        if (errors.empty()) errors.push_back(dataDir + ": the tables could not be loaded");
        return false;
    }
    if (!SetupTable(scene)) {
        errors.push_back("the table could not be set up (see the log)");
        return false;
    }
    if (!SetupFlow(scene)) {
        errors.push_back("the game flow could not be set up (see the log)");
        return false;
    }
    // With screens off, SetupScreens is not called and Build still succeeds.
    if (options.screens && !SetupScreens(scene)) {
        errors.push_back("the screens could not be set up (see the log)");
        return false;
    }
    return true;
}

bool GameScene::GameRunning() {
    auto* ui = UIManager::GetInstance();
    return ui && ui->gameView && ui->gameView->IsShown();
}

void GameScene::WatchLifecycle(lk::Engine& engine) {
    // The system may end a backgrounded app without another word: keep the game that is running.
    engine.AddPauseListener([](bool away) {
        if (away && GameRunning())
            if (auto* dm = DataManager::Instance()) dm->SaveUserData();
    });
}
