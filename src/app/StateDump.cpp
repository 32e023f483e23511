#include "app/StateDump.hpp"

#include "platform/Time.hpp"

nlohmann::json StateDump::Build(lk::Scene& scene) {
    (void)scene;
    nlohmann::json j = nlohmann::json::object();
    j["frame"] = lk::Time::frameCount();
    j["time"] = lk::Time::time();
    j["timeScale"] = lk::Time::timeScale();
    return j;
}

std::string StateDump::Invariant() { return ""; }

bool StateDump::PositionOfUid(lk::Scene& scene, uint64_t uid, lk::Vec2& out) {
    for (auto* go : scene.AllObjects())
        if (go->InstanceId() == uid) {
            out = go->transform().position().xy();
            return true;
        }
    return false;
}
