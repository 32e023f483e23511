/*
 * Runs a whole game in one loop: Play starts it, calls Act again and again, and stops once
 * result_.ending is set. Act tries its steps in a fixed order and returns after the first that
 * acted, so each decision is made on the table as the last one left it. Finish alone sets the
 * ending and copies the final figures into result_ for the summary line. Crafting, selling and
 * buying choices are made in AutoplayPlan.cpp.
 */
#include "app/Autoplay.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <ostream>

#include "app/Driver.hpp"
#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "platform/Time.hpp"
#include "screens/CardEndView.hpp"
#include "screens/GameEndView.hpp"
#include "screens/GameGoodIcon.hpp"
#include "screens/GameView.hpp"
#include "screens/HumanEndView.hpp"
#include "screens/PauseView.hpp"
#include "screens/UIManager.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {

constexpr int kIdleFrames = 15;

// A missing object counts as not shown, so callers need no null test of their own.
bool Shown(lk::Scene& scene, const std::string& name) {
    lk::GameObject* go = scene.FindByName(name);
    return go && go->activeInHierarchy();
}

// Falls back to the ID as text when the store or the row is missing.
std::string ItemName(int id) {
    auto* dm = DataManager::Instance();
    const ItemEntity* row = dm ? dm->D_itemList.Find(id) : nullptr;
    return row ? row->name : std::to_string(id);
}

}  // namespace

// Driver and stream are held by reference and must outlive the bot; the options are copied.
Autoplay::Autoplay(Driver& driver, std::ostream& out, Options options)
    : driver_(driver), out_(out), options_(options) {}

// Every ending returns 0, "stuck" and "starved" included; the caller tells them apart through
// result().
int Autoplay::Play() {
    std::string why;
    if (!driver_.NewGame(&why)) {
        out_ << "autoplay: cannot start a game: " << why << '\n';
        return 1;
    }
    driver_.Seconds(1.5f);
    auto* dm = DataManager::Instance();
    if (!dm) {
        out_ << "autoplay: no data store\n";
        return 1;
    }
    // Read after the game has started, so the first pass does not mistake the new game's year for
    // a year change.
    lastYear_ = dm->userData.year;
    // A year lasts a few minutes of game time at most; this bounds a run that makes no progress.
    const long long frameBudget = static_cast<long long>(options_.maxYears + 1) * 400 * 60;
    // Frames run before this point do not count against the budget. With the default 30 years it
    // is 31 * 400 * 60 = 744000 frames.
    long long start = lk::Time::frameCount();
    while (result_.ending.empty()) {
        if (lk::Time::frameCount() - start > frameBudget) {
            Finish("stuck");
            break;
        }
        if (!Act()) driver_.Frames(kIdleFrames);
        // Act may have ended the game through a dialog. Leaving here keeps a year change in the
        // same pass from replacing that ending with "alive".
        if (!result_.ending.empty()) break;
        if (dm->userData.year != lastYear_) {
            ReportYear();
            lastYear_ = dm->userData.year;
            // A stack the bot could not take apart may give way to another try a year on.
            breakTries_.clear();
            // With maxYears 30 this fires when the counter reaches 31, and Finish then records 31
            // - 1 = 30 whole years.
            if (lastYear_ > options_.maxYears) Finish("alive");
        }
    }
    out_ << "summary: seed " << options_.seed << ", years " << result_.years << ", in year " << result_.year << ", humans " << result_.humans
         << ", cards " << result_.cards << ", stones " << result_.stones << ", realm " << result_.realmRank << " "
         << result_.realm << " (" << result_.maxHumanId << "), ending " << result_.ending << '\n';
    return 0;
}

bool Autoplay::Act() {
    if (HandleDialogs()) return true;
    // HandleDialogs returns false after ending the game, so its result alone does not show that
    // play is over.
    if (!result_.ending.empty()) return false;
    auto* gc = GameControll::Instance();
    if (!gc) return false;
    if (gc->isYearChange) return false;  // the year end runs on its own; dialogs are handled above
    if (ClaimTask()) return true;
    if (OpenPacks()) return true;
    // Order matters: Craft picks only cards outside any stack, so an idle stack is taken apart
    // first to free its cards. Without crafting, the forced sale in HandleDialogs still works.
    if (options_.craft) {
        if (SellSurplus(false)) return true;
        if (BreakIdleStack()) return true;
        if (Craft()) return true;
        if (WorkProducer()) return true;
    }
    if (BuyPack()) return true;
    return false;
}

bool Autoplay::HandleDialogs() {
    lk::Scene& scene = driver_.engine().scene();
    auto* ui = UIManager::GetInstance();
    if (!ui) return false;
    if (ui->gameEndView && ui->gameEndView->IsShown()) {
        auto* dm = DataManager::Instance();
        Finish(dm && dm->userData.MaxhumanID != 0 ? "starved" : "gave up");
        return false;
    }
    if (ui->humanEndView && ui->humanEndView->IsShown()) {
        // An honest run: no revival by video.
        return driver_.PressButton("HumanEndView.overBtn");
    }
    if (ui->cardEndView && ui->cardEndView->IsShown()) return driver_.PressButton("CardEndView.sellBtn");
    // A forced sale sells at most one card per call and only while the count is above the year's
    // limit; the main loop comes back for the next.
    if (ui->gameView && ui->gameView->sellState) return SellSurplus(true);
    if (ui->pauseView && Shown(scene, "PauseView.againBtn")) return driver_.PressButton("PauseView.againBtn");
    return false;
}

bool Autoplay::ClaimTask() {
    if (!Shown(driver_.engine().scene(), "GameView.getBtn")) return false;
    return driver_.PressButton("GameView.getBtn");
}

// Taps one pack and returns, because the frames run after the tap may change BagIcons while it is
// being walked. Relies on Act having checked that GameControll exists.
bool Autoplay::OpenPacks() {
    auto* gc = GameControll::Instance();
    for (BagIcon* b : gc->BagIcons) {
        if (!b || !b->gameObject() || b->gameObject()->IsDestroying() || b->isClick) continue;
        driver_.Tap(b->gameObject()->transform().position().xy());
        driver_.Frames(2);
        return true;
    }
    return false;
}

// The sale may destroy the card, so nothing reads it once the frames have run.
void Autoplay::Sell(BasicEntity* card) {
    std::string why;
    auto sale = driver_.ResolveTarget("sale", &why);
    if (!sale) return;
    driver_.Drag(card->gameObject()->transform().position().xy(), *sale);
    driver_.Frames(2);
}

void Autoplay::ReportYear() {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    auto* em = EntityManager::GetInstance();
    if (!dm || !gc || !em) return;
    out_ << "year " << dm->userData.year << ": humans " << gc->GetHumanNum() << ", cards " << em->Cards().size()
         << ", stones " << dm->userData.good3 << ", food " << gc->GetHasfood() << ", realm "
         << (dm->userData.MaxhumanID ? ItemName(dm->userData.MaxhumanID) : std::string("-")) << '\n';
    // The trace goes to stderr and leaves the report stream unchanged. A "*" marks cards in a
    // stack and is counted apart: three loose and two stacked cards named A print as "Ax3 A*x2".
    if (std::getenv("LINGKA_BOT_TRACE")) {
        std::map<std::string, int> n;
        for (BasicEntity* c : em->Cards())
            if (c->D_itemEntity) ++n[c->D_itemEntity->name + (c->ParentEntityInfo() ? "*" : "")];
        std::cerr << "bot: table";
        for (auto& [name, k] : n) std::cerr << " " << name << "x" << k;
        std::cerr << "\n";
    }
    out_.flush();
}

// Call once per bot: realmRank is counted up from its initial 0, so a second call would add to the
// first count. The year, stones and realm stay at their defaults when there is no data store.
void Autoplay::Finish(const std::string& ending) {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    auto* em = EntityManager::GetInstance();
    result_.ending = ending;
    if (dm) {
        // The year under way when it ended was not lived through.
        result_.year = dm->userData.year;
        result_.years = std::max(0, dm->userData.year - 1);
        result_.stones = dm->userData.good3;
        result_.maxHumanId = dm->userData.MaxhumanID;
        result_.realm = dm->userData.MaxhumanID ? ItemName(dm->userData.MaxhumanID) : "-";
        // Humans rise in item ID by realm.
        for (const auto& [id, row] : dm->D_itemList)
            if (row->type == 101 && dm->IsRecipeHuman(id) && id != 10101 && id <= dm->userData.MaxhumanID)
                ++result_.realmRank;
    }
    if (gc) result_.humans = gc->GetHumanNum();
    if (em) result_.cards = static_cast<int>(em->Cards().size());
}
