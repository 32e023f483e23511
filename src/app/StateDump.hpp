#pragma once
// Describes the running game as JSON: clock, screens, widgets, cards, stacks, packs, save record.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Scene.hpp"

class StateDump {
public:
    /// Everything but "sounds" and "log", which the driver collects between dumps.
    static nlohmann::json Build(lk::Scene& scene);
    /// "" when the table's bookkeeping holds, else the reason.
    static std::string Invariant();
    /// A world point's targets: the object with this uid, its world position.
    static bool PositionOfUid(lk::Scene& scene, uint64_t uid, lk::Vec2& out);
};
