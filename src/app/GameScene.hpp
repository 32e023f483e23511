#pragma once
// Assembles the game on a fresh engine: services, data, table, flow, screens, in that order.
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

struct GameSceneOptions {
    std::string dataDir;             ///< folder of the twelve tables; empty: <assets>/data
    std::string reward = "succeed";  ///< desktop reward substitute: succeed | fail | ask
    bool screens = true;             ///< false: stop after the flow (tests of the table alone)
};

class GameScene {
public:
    /// Runs every module's setup in order. false with the reasons in errors (table faults as
    /// file:line:column lines); the scene is then unusable but nothing has crashed.
    static bool Build(lk::Scene& scene, const GameSceneOptions& options, std::vector<std::string>& errors);
    /// Hooks the app's lifecycle: going to the background writes the save record of a running game.
    static void WatchLifecycle(lk::Engine& engine);
    /// Whether a game is on the table (started or continued), as opposed to the title screen.
    static bool GameRunning();
};
