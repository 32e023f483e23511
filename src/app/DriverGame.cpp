// The driver's commands that go through the game's own buttons and controller.
#include "app/Driver.hpp"

#include <charconv>

#include "app/StateDump.hpp"
#include "platform/Ui.hpp"

namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

lk::Button* ShownButton(lk::Scene& scene, const std::string& name, std::string* error) {
    lk::GameObject* go = scene.FindByName(name);
    if (!go) return Fail(error, "no widget named '" + name + "'"), nullptr;
    auto* b = go->GetComponent<lk::Button>();
    if (!b) b = go->GetComponentInChildren<lk::Button>(true);
    if (!b) return Fail(error, "'" + name + "' is not a button"), nullptr;
    if (!b->gameObject()->activeInHierarchy()) return Fail(error, "button '" + name + "' is not shown"), nullptr;
    if (!b->interactable) return Fail(error, "button '" + name + "' is not interactable"), nullptr;
    return b;
}

}  // namespace

bool Driver::PressButton(const std::string& name, std::string* error) {
    lk::Button* b = ShownButton(engine_.scene(), name, error);
    if (!b) return false;
    b->Click();
    Step();
    return true;
}

bool Driver::SetToggle(const std::string& name, bool on, std::string* error) {
    lk::GameObject* go = engine_.scene().FindByName(name);
    if (!go) return Fail(error, "no widget named '" + name + "'");
    auto* t = go->GetComponent<lk::Toggle>();
    if (!t) t = go->GetComponentInChildren<lk::Toggle>(true);
    if (!t) return Fail(error, "'" + name + "' is not a toggle");
    if (!t->gameObject()->activeInHierarchy()) return Fail(error, "toggle '" + name + "' is not shown");
    t->SetIsOn(on, true);
    Step();
    return true;
}

bool Driver::NewGame(std::string* error) { return PressButton("LoginView.gameStart", error); }

bool Driver::Continue(std::string* error) { return PressButton("LoginView.gameagain", error); }

bool Driver::Buy(int row, std::string* error) {
    (void)row;
    return Fail(error, "buy is not available yet");
}

bool Driver::Spawn(int id, lk::Vec2 world, std::string* error) {
    (void)id;
    (void)world;
    return Fail(error, "spawn is not available yet");
}

bool Driver::Reward(bool success, std::string* error) {
    (void)success;
    return Fail(error, "reward is not available yet");
}

std::optional<lk::Vec2> Driver::ResolveTarget(const std::string& t, std::string* error) {
    auto comma = t.find(',');
    if (comma != std::string::npos && t.find(':') == std::string::npos) {
        try {
            size_t u1 = 0, u2 = 0;
            std::string xs = t.substr(0, comma), ys = t.substr(comma + 1);
            float x = std::stof(xs, &u1), y = std::stof(ys, &u2);
            if (u1 == xs.size() && u2 == ys.size()) return lk::Vec2{x, y};
        } catch (...) {
        }
        Fail(error, "bad point '" + t + "' (expected X,Y)");
        return std::nullopt;
    }
    if (t.rfind("uid:", 0) == 0) {
        uint64_t uid = 0;
        std::string n = t.substr(4);
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), uid);
        lk::Vec2 pos;
        if (ec != std::errc{} || p != n.data() + n.size()) {
            Fail(error, "bad uid '" + n + "'");
            return std::nullopt;
        }
        if (!StateDump::PositionOfUid(engine_.scene(), uid, pos)) {
            Fail(error, "no object with uid " + n);
            return std::nullopt;
        }
        return pos;
    }
    Fail(error, "unknown target '" + t + "'");
    return std::nullopt;
}
