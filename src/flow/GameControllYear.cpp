// The year end: feeding, deaths, the year check and the next year.
#include <string>

#include "data/DataManager.hpp"
#include "data/ItemEntity.hpp"
#include "flow/GameControll.hpp"
#include "flow/WaitForSecondsRealtime.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "platform/Tween.hpp"
#include "screens/CardEndView.hpp"
#include "screens/GameEndView.hpp"
#include "screens/GameView.hpp"
#include "screens/HumanEndView.hpp"
#include "screens/TipsView.hpp"
#include "screens/UIManager.hpp"
#include "services/AudioManager.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
constexpr int kHuman = 101;
constexpr int kFood = 301;


// Scans GoodIcons afresh on each call and leaves out cards whose object is already being
// destroyed, so counts and sums follow the table as it is now. The pointers are plain ones: code
// that waits before using them must hold them as Ref, as UpdateYear does.
std::vector<BasicEntity*> CardsOfType(int type) {
    std::vector<BasicEntity*> out;
    if (auto* em = EntityManager::GetInstance())
        for (auto& ref : em->GoodIcons)
            if (BasicEntity* c = ref.Get(); c && !c->gameObject()->IsDestroying() && c->ItemType() == type)
                out.push_back(c);
    return out;
}

int CurrentYear() {
    auto* dm = DataManager::Instance();
    return dm ? dm->userData.year : 0;
}

TipsView* Tips() {
    auto* ui = UIManager::GetInstance();
    return ui ? ui->tipsView.Get() : nullptr;
}

/// Places a copy of an effect template at a point and lets it play.
void PlayEffectObject(lk::GameObject* tmpl, lk::Vec3 at) {
    if (!tmpl) return;
    lk::GameObject* go = tmpl->scene().Instantiate(*tmpl, tmpl->transform().parent());
    // Placed before it is activated, so anything that starts on activation starts at the right
    // point.
    go->transform().SetPosition(at);
    go->SetActive(true);
}
}  // namespace

int GameControll::GetHumanNum() const { return static_cast<int>(CardsOfType(kHuman).size()); }

// On a food card D_attack is the amount of food left, which DepleteFood lowers as humans eat.
int GameControll::GetHasfood() const {
    int sum = 0;
    for (BasicEntity* c : CardsOfType(kFood)) sum += c->D_attack;
    return sum;
}

bool GameControll::HasDepleteFood(int satiety) const { return GetHasfood() >= satiety; }

int GameControll::GetNeedfood() const {
    auto* dm = DataManager::Instance();
    if (!dm) return 0;
    // Every human needs the same share this year.
    return GetHumanNum() * dm->GetNowYearSatiety(dm->userData.year);
}

void GameControll::AllStopRate() {
    if (auto* em = EntityManager::GetInstance())
        for (BasicEntity* c : em->Cards()) c->StopRate();
}

// Drops dead stacks from ItemSParents on the way. It walks from the back because erasing entry i
// only shifts entries that have already been visited.
void GameControll::AllStartRate() {
    auto* em = EntityManager::GetInstance();
    if (!em) return;
    auto& stacks = em->ItemSParents;
    for (int i = static_cast<int>(stacks.size()) - 1; i >= 0; --i) {
        ParentEntity* s = stacks[i].Get();
        if (!s || s->gameObject()->IsDestroying()) {
            stacks.erase(stacks.begin() + i);
            continue;
        }
        s->SetState();
    }
}

// Runs the year end as a routine: stop the rates, show the banner, feed or kill the humans one by
// one, then let GetCanNextYear choose what follows. killHuman is cleared first, so that choice and
// a later RecoverHuman see only the deaths of this year end.
lk::Routine GameControll::UpdateYear() {
    AllStopRate();
    killHuman.clear();
    AudioManager::PlayGameEffect("sound/jiesuan");
    if (TipsView* tips = Tips()) {
        tips->ShowView("第" + std::to_string(CurrentYear()) + "年", false);
        lk::RoutineHandle banner = StartCoroutine(tips->StartText());
        co_await banner;
    }
    // Held as Ref because the loop below waits between humans, and a card may be destroyed in that
    // time.
    std::vector<lk::Ref<BasicEntity>> humans;
    for (BasicEntity* h : CardsOfType(kHuman)) humans.emplace_back(h);
    auto* dm = DataManager::Instance();
    int satiety = dm ? dm->GetYearSatiety(CurrentYear()) : 1;
    // The last human in the list eats first, so when food is short the earlier ones die. With
    // satiety 2, two humans and one food card of 3, the last human eats 2, the remaining 1 is
    // below 2, and the first human dies.
    for (int i = static_cast<int>(humans.size()) - 1; i >= 0; --i) {
        BasicEntity* human = humans[i].Get();
        if (!human || human->gameObject()->IsDestroying()) continue;
        // The whole share is checked before anything is eaten, so a human is either fed in full or
        // dies; there are no partial meals.
        if (HasDepleteFood(satiety))
            DepleteFood(satiety, human);
        else
            KillHuman(human);
        // Half a second outlasts the 0.3 s eating sequence of DepleteFood. Used-up food, which may
        // carry a negative value until then, should be gone before the next human's food is
        // summed.
        co_await WaitForSecondsRealtime(0.5f).Until();
    }
    GetCanNextYear();
}

// Expects that HasDepleteFood has just passed for this satiety. Food cards are used up in list
// order, and the last one touched keeps what is left over.
void GameControll::DepleteFood(int satiety, BasicEntity* human) {
    lk::Log("需要消耗的食物数量:" + std::to_string(satiety));
    auto* em = EntityManager::GetInstance();
    int need = satiety;
    std::vector<lk::Ref<BasicEntity>> eaten;
    for (BasicEntity* food : CardsOfType(kFood)) {
        if (need < 1) break;
        need -= food->D_attack;
        // While need is still positive the card gets zero or less, which marks it for removal
        // below; otherwise it gets the leftover. For satiety 3 and cards of 2 and 5, need goes 3,
        // 1, -4, so the cards get -1 and 4 and only the first is destroyed.
        food->SetD_attackValue(-need);
        eaten.emplace_back(food);
        // Taken out of its stack first, since the card is about to move to the human on its own.
        if (food->ParentEntityInfo() && em) em->SplitOneBasicEntity(food);
    }
    lk::Vec3 at = human->transform().position();
    lk::Sequence* seq = lk::Tweens::NewSequence();
    for (auto& ref : eaten)
        if (BasicEntity* food = ref.Get()) seq->Insert(0, lk::Tweens::DOMove(food->transform(), at, 0.3f));
    lk::GameObject* effect = eatGoj;
    // Runs after this function has returned, so it captures everything by value: the Refs show
    // whether a food card still exists, and the copied position does not depend on the human.
    seq->InsertCallback(0.3f, [eaten, effect, at] {
        for (int i = static_cast<int>(eaten.size()) - 1; i >= 0; --i) {
            BasicEntity* food = eaten[i].Get();
            if (food && !food->gameObject()->IsDestroying() && food->D_attack < 1) food->DestoryGood();
        }
        PlayEffectObject(effect, at);
    });
    seq->SetUpdate(true);
}

void GameControll::KillHuman(BasicEntity* human) {
    if (!human) return;
    // Leave the stack while the card still exists; the position recorded below is the one it has
    // after the split.
    if (human->ParentEntityInfo())
        if (auto* em = EntityManager::GetInstance()) em->SplitOneBasicEntity(human);
    // Everything RecoverHuman needs is copied out before DestoryGood. The maximum values are
    // stored, not the current ones, so a revived human returns with full hp.
    KillHumanInfo info;
    info._humanPosition = human->transform().position();
    PlayEffectObject(disappearGoj, info._humanPosition);
    info._humanItemEntity = human->D_itemEntity;
    info.attack = human->D_MaxAttack;
    info.hp = human->D_MaxHp;
    lk::Log("最大生命值 +" + std::to_string(human->D_MaxHp));
    killHuman.push_back(info);
    human->DestoryGood();
}

// Picks one of four outcomes: too many cards opens cardEndView and the year does not advance;
// otherwise any survivor starts NextYear; with no humans left, humanEndView opens if someone died
// in this year end, and gameEndView if not.
void GameControll::GetCanNextYear() {
    auto* dm = DataManager::Instance();
    auto* ui = UIManager::GetInstance();
    auto* em = EntityManager::GetInstance();
    int humans = GetHumanNum();
    int cards = em ? static_cast<int>(em->Cards().size()) : 0;
    // The limit itself is allowed: with a limit of 20, 20 cards pass and 21 stop here. isMax
    // switches the check off, and with no humans left it is skipped so that the endings below are
    // reached.
    if (humans > 0 && !isMax && dm && dm->GetYearCard(dm->userData.year) < cards) {
        lk::Log("卡牌数量不足");
        if (ui && ui->cardEndView) ui->cardEndView->ShowView();
        return;
    }
    if (humans > 0) {
        StartCoroutine(NextYear());
        return;
    }
    lk::Log("人类死完了");
    if (killHuman.empty()) {
        if (ui && ui->gameEndView) ui->gameEndView->ShowView();
    } else {
        if (ui && ui->humanEndView) ui->humanEndView->ShowView();
    }
}

// Returns nullptr when there are no positions, and NextYear then places no visitor.
lk::Transform* GameControll::VisitorPosition() {
    if (tradingpos.empty()) return nullptr;
    int k = _random.Range(0, static_cast<int>(tradingpos.size()) - 1);
    return tradingpos[k];
}

lk::Routine GameControll::NextYear() {
    auto* dm = DataManager::Instance();
    // Raised before anything else, so the banner and the visitor checks below all use the new
    // year.
    if (dm) dm->userData.year += 1;
    int year = CurrentYear();
    AudioManager::PlayGameEffect("sound/start");
    if (TipsView* tips = Tips()) {
        tips->ShowView("第" + std::to_string(year) + "年", true);
        lk::RoutineHandle banner = StartCoroutine(tips->StartText());
        co_await banner;
    }
    // One row holds both visitor periods. With tradingRowTimes 3, item 1004 comes in years 3, 6, 9
    // and so on; both visitors can come in the same year, and each draws its own position.
    const YearEntity* periods = dm ? dm->D_yearList.Find(101) : nullptr;
    // A zero period would divide by zero; such a table gets no visitors.
    if (periods && periods->tradingRowTimes > 0 && year % periods->tradingRowTimes == 0)
        if (lk::Transform* at = VisitorPosition()) InitItem(dm->D_itemList.Find(1004), at->position(), false);
    if (periods && periods->godTimes > 0 && year % periods->godTimes == 0)
        if (lk::Transform* at = VisitorPosition()) InitItem(dm->D_itemList.Find(1005), at->position(), false);
    AllStartRate();
    if (GameView* hud = Hud()) {
        hud->NextYear();
        hud->CardSellState();
    } else {
        // No HUD (the table alone): still leave the year end.
        lk::Time::SetTimeScale(1);
        isYearChange = false;
        if (dm) dm->SaveUserData();
    }
}

void GameControll::RecoverHuman() {
    // Works on a copy, so the loop stays valid even if killHuman changes while cards are being
    // created.
    const std::vector<KillHumanInfo> dead = killHuman;
    for (const KillHumanInfo& info : dead) {
        BasicEntity* card = InitItem(info._humanItemEntity, info._humanPosition, false);
        if (!card) continue;
        card->D_attack = card->D_MaxAttack = info.attack;
        card->D_hp = card->D_MaxHp = info.hp;
        card->SetValues();
    }
    // Emptied so that a second call cannot bring the same humans back twice.
    killHuman.clear();
}
