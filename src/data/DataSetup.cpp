#include "data/DataSetup.hpp"

#include "data/DataChecker.hpp"
#include "data/DataManager.hpp"
#include "platform/Log.hpp"

bool SetupData(lk::Scene& scene, const std::string& dataDir, std::vector<std::string>& errors) {
    // Check on a scratch copy first, so a bad table never reaches a store the game could use.
    DataTables tables;
    if (!DataChecker::CheckDir(dataDir, errors, &tables)) {
        lk::Log("data tables in " + dataDir + " are not usable:");
        for (const auto& e : errors) lk::Log(e);
        return false;
    }
    lk::GameObject* go = scene.CreateObject("DataManager");
    DataManager* dm = go->AddComponent<DataManager>();
    static_cast<DataTables&>(*dm) = tables;
    if (DataManager::Instance() != dm) dm->Awake();  // registers the instance even if waking is deferred
    return true;
}
