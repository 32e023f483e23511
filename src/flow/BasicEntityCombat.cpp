// The card's combat: enemies hunt humans in hops, fighters strike on their own timers.
#include <string>

#include "data/DataManager.hpp"
#include "data/ItemEntity.hpp"
#include "flow/GameControll.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "platform/Tween.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

namespace {
// Seconds an enemy rests between hops; movetime counts this down in Update.
constexpr float kHopEvery = 3.f;
constexpr float kHopLength = 1.f;
constexpr float kHopDuration = 0.2f;
// Measured after landing and strictly less than: with a hop of 1, an enemy 2.4 away from a still
// target lands 1.4 away and fights, while one 2.6 away lands at 1.6 and must hop again.
constexpr float kEngageDistance = 1.5f;
constexpr float kHumanStrikeEvery = 1.2f;
constexpr float kOtherStrikeEvery = 1.5f;
constexpr float kLunge = 0.1f;
// The damage text rises this far above its anchor. The card's canvas works in world units, so this is
// the height a 1/100-scaled canvas would reach at 20 of its own units, rounded up to read well.
constexpr float kDamageRise = 0.4f;
constexpr float kDamageRiseTime = 0.6f;

void EnterFight(BasicEntity& card) {
    card.basicState = BasicState::attack;
    card.gameObject()->SetLayer(lk::Layers::NameToLayer("attack"));
    if (card.fightgoj) card.fightgoj->SetActive(true);
}

// Does not clear targetBasicEntity. An enemy back in the normal state goes searching again once
// Update finds that target gone.
void LeaveFight(BasicEntity& card) {
    card.basicState = BasicState::normal;
    if (card.fightgoj) card.fightgoj->SetActive(false);
    card.SetLayer();
}

// A card being destroyed counts as gone even while the reference to it still resolves.
bool Gone(const lk::Ref<BasicEntity>& r) { return !r || r->gameObject()->IsDestroying(); }

/// The test after a hop: close enough, and both lock into a fight.
void Engage(lk::Ref<BasicEntity> selfRef) {
    BasicEntity* self = selfRef.Get();
    // The hop takes 0.2 seconds, and either card may be destroyed in that time, so both are
    // checked afresh on landing.
    if (!self || self->gameObject()->IsDestroying() || Gone(self->targetBasicEntity)) return;
    BasicEntity* target = self->targetBasicEntity.Get();
    if (lk::Vec3::Distance(self->transform().position(), target->transform().position()) >= kEngageDistance) return;
    // The victim is turned to face its hunter, replacing any target it had, so that its own
    // AttackOther strikes back.
    target->targetBasicEntity = self;
    EnterFight(*self);
    EnterFight(*target);
    self->attackTime = kOtherStrikeEvery;
}
}  // namespace

// Runs one of two modes each frame. A fighting card does nothing but count down to its next
// strike; otherwise enemies look for a human and hop towards it. Cards without an item row stay
// idle.
void BasicEntity::Update() {
    if (!D_itemEntity) return;
    float dt = lk::Time::deltaTime();
    if (basicState == BasicState::attack) {
        attackTime -= dt;
        if (attackTime < 0) {
            AttackOther();
            attackTime = isHuman ? kHumanStrikeEvery : kOtherStrikeEvery;
        }
        return;
    }
    if (!isEnemy) return;
    // A lost quarry is replaced at once. If no human is found the state is still searching, but
    // the check below returns before movetime runs, so the hop countdown pauses until there is a
    // target.
    if (Gone(targetBasicEntity)) {
        targetBasicEntity.Reset();
        if (auto* em = EntityManager::GetInstance())
            if (BasicEntity* near = em->GetNearHuman(transform())) targetBasicEntity = near;
        basicState = BasicState::searching;
    }
    if (Gone(targetBasicEntity) || basicState != BasicState::searching) return;
    movetime -= dt;
    if (movetime >= 0) return;
    movetime = kHopEvery;
    lk::Vec3 from = transform().position();
    lk::Vec3 d = targetBasicEntity->transform().position() - from;
    float len = d.Length();
    // Scales the direction to one hop whatever the distance: d = (3, 4) has length 5, giving a
    // step of (0.6, 0.8). The length test avoids dividing by zero when both cards share a
    // position.
    lk::Vec3 to = len > 0 ? from + d * (kHopLength / len) : from;
    lk::Ref<BasicEntity> self(this);
    lk::Tweens::DOMove(transform(), to, kHopDuration)->OnComplete([self] { Engage(self); });
}

// The second way into a fight, beside Engage: an unengaged human touches an enemy. The human's
// side handles it, so the enemy's own callback returns at the first test.
void BasicEntity::OnCollisionEnter2D(const lk::Collision2D& collision) {
    if (!isHuman || !Gone(targetBasicEntity) || !collision.gameObject) return;
    auto* enemy = collision.gameObject->GetComponent<BasicEntity>();
    if (!enemy || !enemy->isEnemy || enemy->gameObject()->IsDestroying()) return;
    basicState = BasicState::attack;
    enemy->basicState = BasicState::attack;
    targetBasicEntity = enemy;
    // A stacked human is taken out of its stack before EnterFight sets its layer and marker.
    if (ParentEntityInfo())
        if (auto* em = EntityManager::GetInstance()) em->SplitOneBasicEntity(this);
    enemy->targetBasicEntity = this;
    EnterFight(*enemy);
    EnterFight(*this);
    attackTime = kHumanStrikeEvery;
}

// One strike: lunge to the target, deal the damage at the point of contact, return to the start.
// Both positions are read once here, so a target that moves during the lunge is not followed.
void BasicEntity::AttackOther() {
    if (Gone(targetBasicEntity)) {
        targetBasicEntity.Reset();
        LeaveFight(*this);
        return;
    }
    lk::Vec3 p0 = transform().position();
    lk::Vec3 p1 = targetBasicEntity->transform().position();
    lk::Ref<BasicEntity> self(this);
    lk::Sequence* seq = lk::Tweens::NewSequence();
    seq->Append(lk::Tweens::DOMove(transform(), p1, kLunge));
    seq->AppendCallback([self] {
        BasicEntity* me = self.Get();
        // The lunge lasts 0.1 seconds, during which the attacker or its target may have been
        // destroyed by another blow.
        if (!me || me->gameObject()->IsDestroying() || Gone(me->targetBasicEntity)) return;
        BasicEntity* target = me->targetBasicEntity.Get();
        target->RedHp(me->D_attack);
        // The winner leaves the fight here; the loser's state was already reset inside RedHp.
        if (target->D_hp <= 0) LeaveFight(*me);
    });
    seq->Append(lk::Tweens::DOMove(transform(), p0, kLunge));
    sequence = seq;
}

// Takes a blow and, at zero or below, carries out the death: a human goes through KillHuman, an
// enemy drops its loot, and any card that is not human destroys itself.
void BasicEntity::RedHp(int attack) {
    // Not clamped: 3 points hit for 5 become -2 and are shown so, which is why the death tests
    // compare with zero or below.
    D_hp -= attack;
    if (T_hpValue) T_hpValue->text = std::to_string(D_hp);
    if (D_hp > 0) {
        if (redText) {
            std::string damage = std::to_string(attack);
            damage.insert(damage.begin(), '-');  // "-" + to_string trips a false -Wrestrict in GCC 12
            redText->text = damage;
            lk::GameObject* go = redText->gameObject();
            go->SetActive(true);
            go->transform().SetLocalPosition({0, 0, 0});
            // Held by reference because the card, and its text with it, may be destroyed before
            // the 0.6 second rise ends.
            lk::Ref<lk::GameObject> text(go);
            lk::Tweens::DOLocalMove(go->transform(), {0, kDamageRise, 0}, kDamageRiseTime)->OnComplete([text] {
                if (text) text->SetActive(false);
            });
        }
        return;
    }
    basicState = BasicState::normal;
    auto* gc = GameControll::Instance();
    if (isHuman) {
        // KillHuman records the human for a revival and destroys the card itself.
        if (gc) {
            gc->KillHuman(this);
            // Asked after KillHuman has dealt with this card; with no human left, game time stops.
            if (gc->GetHumanNum() == 0) lk::Time::SetTimeScale(0);
        } else {
            DestoryGood();
        }
        return;
    }
    if (isEnemy && D_itemEntity) {
        auto* dm = DataManager::Instance();
        std::vector<const ItemEntity*> loot;
        // Loot is placed before DestoryGood because its positions come from this card, either a
        // point from GetRandomTrans or, failing that, the card's own place.
        if (dm) loot = dm->GetEnemyDrop(D_itemEntity->ID);
        lk::Log(std::to_string(loot.size()));
        for (const ItemEntity* row : loot) {
            lk::Transform* at = GetRandomTrans();
            if (gc && row) gc->InitItem(row, at ? at->position() : transform().position(), false);
        }
    }
    DestoryGood();
}
