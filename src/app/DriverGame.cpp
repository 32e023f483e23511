// The driver's commands that go through the game's own buttons and controller.
#include "app/Driver.hpp"

#include <charconv>

#include "app/StateDump.hpp"
#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "platform/Physics.hpp"
#include "platform/Ui.hpp"
#include "screens/GameGoodIcon.hpp"
#include "screens/GameView.hpp"
#include "screens/UIManager.hpp"
#include "services/DesktopRewardController.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

namespace {

// Returns false so that a bool command can report and leave in one statement. A null error is
// allowed and drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Looks for a button on the named object first and then below it. The later checks are made on the
// button's own object, which may be a child of the named one. Their order gives the most basic
// reason first: missing, not a button, hidden, not interactable. The comma in each return runs
// Fail and then yields nullptr.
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

// Clicks the widget directly, with no pointer event, so its place on the screen does not matter.
// The frame afterwards lets the game react before the next command; a refused press runs no frame.
bool Driver::PressButton(const std::string& name, std::string* error) {
    lk::Button* b = ShownButton(engine_->scene(), name, error);
    if (!b) return false;
    b->Click();
    Step();
    return true;
}

// Finds its widget as ShownButton does, on the object or below it. A toggle that already has the
// wanted value still goes through SetIsOn and costs a frame.
bool Driver::SetToggle(const std::string& name, bool on, std::string* error) {
    lk::GameObject* go = engine_->scene().FindByName(name);
    if (!go) return Fail(error, "no widget named '" + name + "'");
    auto* t = go->GetComponent<lk::Toggle>();
    if (!t) t = go->GetComponentInChildren<lk::Toggle>(true);
    if (!t) return Fail(error, "'" + name + "' is not a toggle");
    if (!t->gameObject()->activeInHierarchy()) return Fail(error, "toggle '" + name + "' is not shown");
    t->SetIsOn(on, true);
    Step();
    return true;
}

// Works only while the login button is shown and interactable; otherwise the reason comes from
// PressButton. Just one frame has run on return.
bool Driver::NewGame(std::string* error) { return PressButton("LoginView.gameStart", error); }

bool Driver::Continue(std::string* error) { return PressButton("LoginView.gameagain", error); }

bool Driver::Buy(int row, std::string* error) {
    auto* ui = UIManager::GetInstance();
    GameView* view = ui ? ui->gameView.Get() : nullptr;
    // A missing manager, a missing view and a hidden view all give the same reason.
    if (!view || !view->IsShown()) return Fail(error, "buy: the game screen is not shown");
    const auto& icons = view->GameGoodIcons();
    // Rows count from 0: with 6 icons, rows 0 to 5 pass and 6 is refused. The check must come
    // before icons[row] is read.
    if (row < 0 || row >= static_cast<int>(icons.size()))
        return Fail(error, "buy: no shop row " + std::to_string(row) + " (the shop has " +
                               std::to_string(icons.size()) + ")");
    GameGoodIcon* icon = icons[row];
    if (!icon || !icon->gameObject() || !icon->gameObject()->activeInHierarchy())
        return Fail(error, "buy: shop row " + std::to_string(row) + " is not shown");
    // The icon's own button, as a click on it would run it.
    if (auto* b = icon->gameObject()->GetComponentInChildren<lk::Button>()) {
        if (!b->interactable) return Fail(error, "buy: shop row " + std::to_string(row) + " is not interactable");
        b->Click();
    } else {
        // With no button below the icon there is no interactable state to test, so its click
        // handler is called directly.
        icon->ClickGoodIcon();
    }
    Step();
    return true;
}

bool Driver::Spawn(int id, lk::Vec2 world, std::string* error) {
    auto* gc = GameControll::Instance();
    auto* dm = DataManager::Instance();
    if (!gc || !dm) return Fail(error, "spawn: the game is not set up");
    // The ID must exist in the item table, because InitItem is given the row itself. An unknown ID
    // stops here, before anything is placed.
    const ItemEntity* row = dm->D_itemList.Find(id);
    if (!row) return Fail(error, "spawn: no item " + std::to_string(id) + " in the tables");
    if (!gc->InitItem(row, lk::Vec3(world.x, world.y, 0), false)) return Fail(error, "spawn: the card was not placed");
    Step();
    return true;
}

bool Driver::Reward(bool success, std::string* error) {
    // An answer counts only while a request is waiting; otherwise the command fails and no frame
    // is run.
    if (!AnswerPendingReward(success)) return Fail(error, "reward: no reward video is pending");
    Step();
    return true;
}

namespace {

bool SaleCentre(lk::Scene& scene, lk::Vec2& out) {
    int sale = lk::Layers::NameToLayer("sale");
    // A negative result means that the layer name was not found, and layer 7 is used in its place.
    if (sale < 0) sale = 7;
    for (lk::GameObject* go : scene.AllObjects()) {
        // Hidden objects and those being destroyed are passed over, so the pointer is not sent to
        // a zone that is going away. The first remaining object with a collider wins.
        if (go->layer() != sale || !go->activeInHierarchy() || go->IsDestroying()) continue;
        if (auto* c = go->GetComponent<lk::Collider2D>()) {
            lk::Rect r = c->bounds();
            // The middle of the collider's bounds: x 2 with width 4 gives 4.
            out = {r.x + r.w / 2, r.y + r.h / 2};
            return true;
        }
    }
    return false;
}

// Reads a signed number, so "-1" succeeds here and is refused by the n < 0 test in ResolveTarget.
bool ParseIndex(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && !s.empty();
}

}  // namespace

// A colon decides the form: without one the target is sale or a point, with one it is a kind and a
// number. The result is the position at the time of the call and does not follow the object, so a
// moving card must be resolved again for each command.
std::optional<lk::Vec2> Driver::ResolveTarget(const std::string& t, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<lk::Vec2> {
        Fail(error, std::move(why));
        return std::nullopt;
    };
    auto colon = t.find(':');
    if (colon == std::string::npos) {
        if (t == "sale") {
            lk::Vec2 p;
            if (!SaleCentre(engine_->scene(), p)) return fail("sale: there is no sale zone on the table");
            return p;
        }
        auto comma = t.find(',');
        if (comma == std::string::npos) return fail("unknown target '" + t + "'");
        try {
            size_t u1 = 0, u2 = 0;
            std::string xs = t.substr(0, comma), ys = t.substr(comma + 1);
            float x = std::stof(xs, &u1), y = std::stof(ys, &u2);
            // Both parts must be read to their end: "3,4.5" passes, while "3,4x" stops after one
            // of two characters. That case and a throw from stof both fall through to the same
            // reason below.
            if (u1 == xs.size() && u2 == ys.size() && std::isfinite(x) && std::isfinite(y)) return lk::Vec2{x, y};
        } catch (...) {
        }
        return fail("bad point '" + t + "' (expected X,Y)");
    }
    std::string kind = t.substr(0, colon), arg = t.substr(colon + 1);
    long long n = 0;
    // The number is tested before the kind, so "foo:x" is reported as a bad number and "foo:1" as
    // an unknown target.
    if (!ParseIndex(arg, n) || n < 0) return fail("bad number in target '" + t + "'");
    if (kind == "uid") {
        lk::Vec2 pos;
        if (!StateDump::PositionOfUid(engine_->scene(), static_cast<uint64_t>(n), pos))
            return fail("no object with uid " + arg);
        return pos;
    }
    if (kind == "card") {
        // Several cards can share an item ID; the first one in the order of Cards() that is not
        // being destroyed is taken. A uid target picks one particular object.
        if (auto* em = EntityManager::GetInstance())
            for (BasicEntity* c : em->Cards())
                if (c->ItemId() == n && c->gameObject() && !c->gameObject()->IsDestroying())
                    return c->gameObject()->transform().position().xy();
        return fail("no card with item ID " + arg + " on the table");
    }
    if (kind == "pack") {
        // K counts only packs that are still live, not slots in BagIcons. If that list holds null,
        // A and B, pack:0 is A and pack:1 is B, and the numbers shift down once an earlier pack is
        // gone.
        std::vector<BagIcon*> packs;
        if (auto* gc = GameControll::Instance())
            for (BagIcon* b : gc->BagIcons)
                if (b && b->gameObject() && !b->gameObject()->IsDestroying()) packs.push_back(b);
        // Negative numbers were refused above, so this upper bound is enough to make packs[n]
        // valid.
        if (n >= static_cast<long long>(packs.size()))
            return fail("no pack " + arg + " on the table (there are " + std::to_string(packs.size()) + ")");
        return packs[n]->gameObject()->transform().position().xy();
    }
    return fail("unknown target '" + t + "'");
}
