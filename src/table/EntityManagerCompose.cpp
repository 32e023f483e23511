// Completion of a stack whose crafting timer ran out.
#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"
#include "table/BasicEntity.hpp"
#include "table/OutputManager.hpp"
#include "table/ParentEntity.hpp"
#include "table/EntityManager.hpp"

namespace {
// Both are values of ItemType; CheckInvariant uses the same 11 for its lone producer rule.
constexpr int kHuman = 101;
constexpr int kProducer = 11;

/// Index of the first human below the top card, -1 when none: a human on top is never split off.
int FirstHumanBelowTop(ParentEntity* stack) {
    // Starts at index 1, so human, other, human gives 2 and a single human gives -1. The callers
    // test for h > 0 before they split.
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i]->ItemType() == kHuman) return static_cast<int>(i);
    return -1;
}

// Tested again after steps that may end the stack. Destruction waits for the end of the frame, so
// the pointer can still be examined during a completion.
bool Live(ParentEntity* stack) {
    lk::Ref<ParentEntity> r(stack);
    return r.Alive() && !stack->IsDisposed();
}

// Puts the yield at a spot the producer supplies, so it has to run before the producer is
// destroyed. When no item is found for the row, nothing is placed.
void PlaceYield(const OutputEntity* row, BasicEntity* producer) {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    if (!dm || !gc) return;
    if (const ItemEntity* item = dm->OutPutGetItem(*row))
        gc->InitItem(item, producer->GetRandomTrans()->position(), false, nullptr, nullptr);
}
}  // namespace

// Called by the rate manager when a timer runs out. It runs the first match found, in the order
// compose 1, 3, 2, output, then ends a stack that has become too short and saves. A stack that is
// gone or has no state returns early without saving.
void EntityManager::DeleteSpecial(ParentEntity* stack) {
    if (!Live(stack)) return;
    stack->HideLoadingRect();
    // Holds shared ownership, so this state stays valid when an action gives the stack a new one.
    EntityInfoPtr state = stack->NowEntityInfo();
    if (!state) return;
    if (state->D_Compose1Entity) {
        Compose1Action(stack);
    } else if (state->D_Compose3Entity) {
        Compose3Action(stack);
    } else if (state->D_Compose2Entity) {
        Compose2Action(stack);
    } else if (state->D_outputEntity) {
        auto* dm = DataManager::Instance();
        auto* om = OutputManager::Instance();
        BasicEntity* top = stack->GetTopParent();
        if (dm && om && top && top->ItemType() == kProducer) {
            if (const OutputEntity* row = dm->D_outputList.Find(top->ItemId())) {
                bool usedUp = om->OutputInfoRed(row, top);
                PlaceYield(row, top);
                // The finished match is replaced by an empty one before SetState looks at the
                // stack again.
                stack->SetNowEntityInfo(std::make_shared<EntityInfo>());
                if (usedUp) {
                    // The cards below go with the producer; each leaves the registry and the save.
                    std::vector<BasicEntity*> cards = stack->SetChildrens();
                    // Goes from the bottom card up to index 1 on a copy of the list; the top card,
                    // which carries the stack, follows last.
                    for (size_t k = cards.size(); k-- > 1;) cards[k]->DestoryGood();
                    top->DestoryGood();
                } else {
                    stack->SetState();
                }
            }
        } else if (dm && om) {
            // Looks for a card with a human directly below it. While cards last, the loop goes on,
            // so several pairs can yield in one completion; the list is read afresh each round
            // because a yield may change the stack.
            for (size_t i = 0; Live(stack) && i + 1 < stack->SetChildrens().size(); ++i) {
                std::vector<BasicEntity*> cards = stack->SetChildrens();
                BasicEntity* worked = cards[i];
                if (cards[i + 1]->ItemType() != kHuman) continue;
                const OutputEntity* row = dm->D_outputList.Find(worked->ItemId());
                if (!row) continue;
                bool usedUp = om->OutputInfoRed(row, worked);
                PlaceYield(row, worked);
                stack->SetNowEntityInfo(std::make_shared<EntityInfo>());
                if (!usedUp) {
                    stack->SetState();
                    continue;
                }
                // The human and the cards below it leave first, since they hang from the worked
                // card and would be destroyed with it. With the worked card at index 0 the split
                // also dissolves the stack, so the loop must end here.
                SplitParentEntity(stack, cards[i + 1]);
                worked->DestoryGood();
                break;
            }
        }
    }
    // A stack of one card or none ends, a lone producer excepted.
    if (Live(stack)) {
        // A split or consumed cards can leave one card or none. A lone producer keeps its stack;
        // another last card becomes loose before the stack is disposed.
        std::vector<BasicEntity*> cards = stack->SetChildrens();
        bool loneProducer = cards.size() == 1 && cards[0]->ItemType() == kProducer;
        if (!loneProducer && cards.size() <= 1) {
            if (cards.size() == 1) {
                // The card left may have hung below a consumed one: its own box, loose on the table.
                BasicEntity* last = cards[0];
                if (auto* box = last->gameObject()->GetComponent<lk::BoxCollider2D>()) {
                    box->SetSize({1.1f, 1.3f});
                    box->SetOffset({0, 0});
                }
                MakeLoose(last);
            }
            RemoveParent(stack);
            stack->Dispose();
        }
    }
    if (auto* dm = DataManager::Instance()) dm->SaveUserData();
}

// Needs a state with D_Compose1Entity set, which DeleteSpecial has checked. The human is split off
// before DeleteGoodIcons, so it is no longer in the stack when the ingredients are taken.
void EntityManager::Compose1Action(ParentEntity* stack) {
    const Compose1Entity* row = stack->NowEntityInfo()->D_Compose1Entity;
    stack->InitCreateGood(row->compose_getID);
    if (row->compose_human != 0) {
        int h = FirstHumanBelowTop(stack);
        if (h > 0) SplitParentEntity(stack, h);
    }
    stack->DeleteGoodIcons(row->compose_data);
}

void EntityManager::Compose3Action(ParentEntity* stack) {
    const Compose3Entity* row = stack->NowEntityInfo()->D_Compose3Entity;
    if (row->compose_human != 0) {
        int h = FirstHumanBelowTop(stack);
        if (h > 0) {
            // Runs before the split, while h is still a valid index into this stack.
            stack->SetChildrens()[static_cast<size_t>(h)]->EatGood(row);
            SplitParentEntity(stack, h);
        }
    }
    stack->DeleteGoodIcons(row->compose_data);
}

void EntityManager::Compose2Action(ParentEntity* stack) {
    const Compose2Entity* row = stack->NowEntityInfo()->D_Compose2Entity;
    stack->InitCreateGood(row->specialway_getID);
    // With 1 the needed cards are used up; otherwise they stay and the stack is matched afresh, so
    // the same work can begin again.
    if (row->needisDestory == 1) {
        stack->DeleteGoodIcons(row->needIDS);
    } else {
        stack->SetNowEntityInfo(std::make_shared<EntityInfo>());
        stack->SetState();
    }
    // The stack may have ended while its cards were deleted, hence the test. The human's index is
    // taken only now, as the deletion can have shifted it.
    if (row->needhuman != 0 && Live(stack)) {
        int h = FirstHumanBelowTop(stack);
        if (h > 0) SplitParentEntity(stack, h);
    }
}
