// Random play through the player's own input path, with the table's bookkeeping checked after every
// frame. The short run is part of every test run; LINGKA_SOAK=1 runs the long one (20 seeds of 100,000
// frames); LINGKA_MONKEY_SEEDS / LINGKA_MONKEY_FRAMES override either. Besides the player's own
// actions the monkey now and then places a card of a random item, so the table meets every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/Driver.hpp"
#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "screens/GameView.hpp"
#include "screens/LoginView.hpp"
#include "screens/UIManager.hpp"
#include "support/GameHarness.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return (end && *end == 0 && n > 0) ? n : fallback;
}

bool Soak() {
    const char* v = std::getenv("LINGKA_SOAK");
    return v && *v && std::string(v) != "0";
}

class Monkey {
public:
    Monkey(GameHarness& h, uint64_t seed) : h_(h), rng_(seed) {}

    /// Plays until `frames` frames have run or the bookkeeping breaks; the first fault, or "".
    std::string Play(long frames) {
        Hook();
        // A player's opening: past the loading bar, the first pack bought and opened.
        for (const char* line : {"wait 1.5", "buy 0", "wait 2", "tap pack:0", "wait 3"}) {
            std::string ignored;
            action_ = line;
            h_.Command(line, &ignored);
        }
        while (frames_ < frames && fault_.empty()) Act();
        return fault_;
    }
    long frames() const { return frames_; }
    /// How much of the table the run reached: the most cards and stacks at once.
    size_t mostCards() const { return mostCards_; }
    size_t mostStacks() const { return mostStacks_; }
    const std::string& lastAction() const { return action_; }

private:
    void Hook() {
        h_.driver().SetFrameHook([this] {
            ++frames_;
            if (auto* em = EntityManager::GetInstance()) {
                mostCards_ = std::max(mostCards_, em->Cards().size());
                mostStacks_ = std::max(mostStacks_, em->Stacks().size());
            }
            if (!fault_.empty()) return;
            std::string why = h_.CheckInvariant();
            if (!why.empty()) {
                fault_ = "frame " + std::to_string(frames_) + " after " + action_ + ": " + why + "\nlast actions:";
                for (const auto& a : recent_) fault_ += " | " + a;
            }
        });
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Anywhere on the screen, a little past its edges now and then.
    lk::Vec2 AnyPoint() { return {Uniform(-9.3f, 9.3f), Uniform(-5.3f, 5.3f)}; }

    lk::Vec2 CardPoint() {
        std::vector<lk::Vec2> points;
        if (auto* em = EntityManager::GetInstance())
            for (auto& r : em->GoodIcons)
                if (BasicEntity* c = r.Get(); c && c->gameObject()->activeInHierarchy())
                    points.push_back(c->transform().position().xy());
        if (points.empty()) return AnyPoint();
        lk::Vec2 p = points[Pick(static_cast<int>(points.size()))];
        return {p.x + Uniform(-0.3f, 0.3f), p.y + Uniform(-0.4f, 0.4f)};
    }

    lk::Vec2 PackPoint() {
        auto* gc = GameControll::Instance();
        if (!gc || gc->BagIcons.empty()) return AnyPoint();
        BagIcon* b = gc->BagIcons[Pick(static_cast<int>(gc->BagIcons.size()))];
        return b ? b->transform().position().xy() : AnyPoint();
    }

    lk::Vec2 DropPoint() {
        switch (Pick(4)) {
            case 0: return AnyPoint();
            case 1: {
                if (auto sale = h_.driver().ResolveTarget("sale")) return *sale;
                return AnyPoint();
            }
            default: return CardPoint();  // onto another card: stacks, crafting, fights
        }
    }

    std::vector<lk::Button*> ShownButtons() {
        std::vector<lk::Button*> out;
        for (auto* b : h_.scene().FindObjectsOfType<lk::Button>(false))
            if (b->interactable && b->gameObject()->activeInHierarchy() && !b->gameObject()->IsDestroying())
                out.push_back(b);
        return out;
    }

    void Act() {
        if (!action_.empty()) {
            recent_.push_back(std::to_string(frames_) + " " + action_);
            if (recent_.size() > 25) recent_.erase(recent_.begin());
        }
        int roll = Pick(100);
        if (roll < 30) {
            action_ = "drag";
            lk::Vec2 a = CardPoint(), b = DropPoint();
            h_.Drag(a, b, 1 + Pick(20));
        } else if (roll < 40) {
            action_ = "press/move";
            h_.Press(Pick(2) ? CardPoint() : AnyPoint());
            for (int i = Pick(30); i > 0 && fault_.empty(); --i) h_.Move(AnyPoint());
            if (Pick(4)) h_.Release();  // sometimes the pointer stays down into the next action
        } else if (roll < 50) {
            action_ = "tap";
            h_.Tap(Pick(2) ? PackPoint() : (Pick(2) ? CardPoint() : AnyPoint()));
        } else if (roll < 58) {
            action_ = "buy";
            std::string ignored;
            h_.Command("buy " + std::to_string(Pick(7)), &ignored);
        } else if (roll < 72) {
            auto buttons = ShownButtons();
            if (buttons.empty()) return Wait();
            lk::Button* b = buttons[Pick(static_cast<int>(buttons.size()))];
            action_ = "button " + b->gameObject()->name();
            b->Click();
            h_.Frames(1);
        } else if (roll < 73) {
            // Settings switches and the like, flipped as a tap on them would.
            std::vector<lk::Toggle*> toggles;
            for (auto* t : h_.scene().FindObjectsOfType<lk::Toggle>(false))
                if (t->interactable && t->gameObject()->activeInHierarchy()) toggles.push_back(t);
            if (toggles.empty()) return Wait();
            lk::Toggle* t = toggles[Pick(static_cast<int>(toggles.size()))];
            action_ = "toggle " + t->gameObject()->name();
            t->SetIsOn(!t->isOn(), true);
            h_.Frames(1);
        } else if (roll < 75) {
            action_ = "reward";
            std::string ignored;
            h_.Command(Pick(2) ? "reward success" : "reward fail", &ignored);
        } else if (roll < 79) {
            // Random play alone rarely gets far; cards of any item widen what the table meets
            // (enemies, producers, recipes, pills), placed as the game places them.
            action_ = "spawn";
            auto* dm = DataManager::Instance();
            auto* em = EntityManager::GetInstance();
            auto* ui = UIManager::GetInstance();
            bool playing = ui && ui->gameView && ui->gameView->IsShown() && !(ui->loginView && ui->loginView->IsShown());
            if (!playing || !dm || dm->D_item.Sheet1.empty() || !em || em->Cards().size() >= 40) return Wait();
            const ItemEntity& row = dm->D_item.Sheet1[Pick(static_cast<int>(dm->D_item.Sheet1.size()))];
            lk::Vec2 p = AnyPoint();
            std::string ignored;
            h_.Command("spawn " + std::to_string(row.ID) + " " + std::to_string(p.x) + "," + std::to_string(p.y),
                       &ignored);
        } else if (roll < 80 && Pick(20) == 0) {
            // The app ended and started again on the same store.
            action_ = "restart";
            h_.Restart();
            Hook();
            if (!h_.Continue()) h_.NewGame();
            h_.Frames(1);
        } else {
            Wait();
        }
    }

    void Wait() {
        action_ = "wait";
        h_.Frames(Pick(5) ? 1 + Pick(30) : 60 + Pick(600));
    }

    GameHarness& h_;
    std::mt19937_64 rng_;
    long frames_ = 0;
    size_t mostCards_ = 0, mostStacks_ = 0;
    std::string fault_;
    std::string action_ = "start";
    std::vector<std::string> recent_;  ///< the last actions, for the report of a fault
};

}  // namespace

// One test per seed, so the long run stays within the per-test time limit: `-R monkey` selects them.
class TablePlay : public ::testing::TestWithParam<int> {};

TEST_P(TablePlay, KeepsItsBookkeepingEveryFrame) {
    const long seed = GetParam();
    const long seeds = EnvNumber("LINGKA_MONKEY_SEEDS", Soak() ? 20 : 2);
    const long frames = EnvNumber("LINGKA_MONKEY_FRAMES", Soak() ? 100000 : 5000);
    if (seed > seeds) GTEST_SKIP() << "seed " << seed << " runs with LINGKA_SOAK=1";
    GameHarness::Options o;
    o.dataDir = LINGKA_SOURCE_ASSETS "/data";  // the real tables: the real content
    o.seed = static_cast<uint64_t>(seed);
    o.reward = seed % 2 ? "ask" : "succeed";
    GameHarness h(o);
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    Monkey m(h, 1000 + static_cast<uint64_t>(seed));
    std::string fault = m.Play(frames);
    h.driver().SetFrameHook(nullptr);
    EXPECT_EQ(fault, "") << "seed " << seed;
    RecordProperty("frames", std::to_string(m.frames()));
    std::printf("monkey seed %ld: %ld frames, up to %zu cards and %zu stacks at once, %s\n", seed, m.frames(),
                m.mostCards(), m.mostStacks(), fault.empty() ? "bookkeeping held on every frame" : "FAULT");
}

INSTANTIATE_TEST_SUITE_P(monkey, TablePlay, ::testing::Range(1, 21));
