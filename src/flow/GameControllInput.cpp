// The table's pointer: pick, drag, drop onto cards or the sale zone, tap packs.
#include <cmath>

#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "flow/SearchManager.hpp"
#include "platform/Input.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
constexpr int kSaleLayer = 7;

// The layers a press can pick from. EnterFight moves a card to the attack layer, which is not
// listed, so a fighting card cannot be picked up.
int PickMask() { return lk::Layers::GetMask({"child", "parent", "gameCollider"}); }
}  // namespace

lk::Vec3 GameControll::PointerWorldPoint() {
    lk::Vec2 s = lk::Input::mousePosition();
    return lk::Camera::main().ScreenToWorldPoint({s.x, s.y, 0});
}

// The order lets a press and a release seen in the same frame still work as a full tap.
void GameControll::Update() {
    if (lk::Input::GetMouseButtonDown(0)) PressStep();
    if (lk::Input::GetMouseButton(0) && targetObject && isDragging) HoldStep();
    if (lk::Input::GetMouseButtonUp(0)) ReleaseStep();
}

bool GameControll::TryGetObjectUnderPointer(lk::Vec2 worldPoint, lk::GameObject*& hit) const {
    // A ray with zero direction tests just the point itself.
    lk::RaycastHit2D h = lk::Physics2D::Raycast(worldPoint, {0, 0}, INFINITY, PickMask());
    hit = h ? h.collider->gameObject() : nullptr;
    return hit != nullptr;
}

// Besides switching the bodies, puts each tagged object back on its parent's origin, undoing any
// drift from physics. The bodies are on while PressStep looks for a hit and off again afterwards.
void GameControll::SetSimulated(bool on) {
    for (lk::GameObject* go : gameObject()->scene().FindGameObjectsWithTag("child")) {
        if (auto* rb = go->GetComponent<lk::Rigidbody2D>()) rb->SetSimulated(on);
        go->transform().SetLocalPosition({0, 0, 0});
    }
}

void GameControll::SetObjectToFront(lk::GameObject* obj) {
    if (!obj) return;
    // The box stays off for the whole drag, until ResetObjectZPosition turns it on again. DropCard
    // still reads its size and offset meanwhile.
    if (auto* box = obj->GetComponent<lk::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* card = obj->GetComponent<BasicEntity>()) {
        if (ParentEntity* stack = card->ParentEntityInfo())
            stack->SetAllUpLayer();
        else
            card->SetUpIndex();
    }
}

// Undoes SetObjectToFront and must follow it once the object is let go, otherwise its box stays
// disabled.
void GameControll::ResetObjectZPosition(lk::GameObject* obj) {
    if (!obj) return;
    if (auto* box = obj->GetComponent<lk::BoxCollider2D>()) box->SetEnabled(true);
    if (auto* card = obj->GetComponent<BasicEntity>()) {
        if (ParentEntity* stack = card->ParentEntityInfo())
            stack->SetAllDown();
        else
            card->SetOrderLayer(card->nowSortOrderIndex);
    }
}

void GameControll::PressStep() {
    SetSimulated(true);
    lk::Vec3 world = PointerWorldPoint();
    lk::GameObject* hit = nullptr;
    if (TryGetObjectUnderPointer(world.xy(), hit)) {
        targetObject = hit;
        isDragging = true;
        hasDragged = false;
        // Keeps the grabbed spot under the pointer: a card at x = 2 pressed at 2.3 has an offset
        // of -0.3, so with the pointer at 5 it goes to 4.7.
        offset = hit->transform().position() - world;
        // The stack is split before SetObjectToFront, which then raises whatever stack the card
        // belongs to after the split.
        if (auto* card = hit->GetComponent<BasicEntity>()) {
            if (ParentEntity* stack = card->ParentEntityInfo())
                if (auto* em = EntityManager::GetInstance()) em->SplitParentEntity(stack, card);
        }
        SetObjectToFront(hit);
    } else {
        targetObject.Reset();
    }
    SetSimulated(false);
    // The call above switched off the tagged bodies, so the held one has to be switched on after
    // it.
    if (lk::GameObject* held = targetObject.Get())
        if (auto* rb = held->GetComponent<lk::Rigidbody2D>()) {
            rb->SetSimulated(true);
            // A card still sliding from a push stops in the hand: held still it stays under the
            // finger, and let go it stays where it was let go.
            rb->SetVelocity({});
            rb->SetAngularVelocity(0);
        }
}

void GameControll::HoldStep() {
    lk::GameObject* held = targetObject.Get();
    if (!held) return;
    lk::Vec3 target = PointerWorldPoint() + offset;
    lk::Transform& t = held->transform();
    // Compared with the object's present position, so small slow moves add up until they pass the
    // threshold. A shift of 0.05 moves nothing and leaves hasDragged false, so the release still
    // counts as a tap.
    if (lk::Vec3::Distance(t.position(), target) > dragThreshold) {
        t.SetPosition({target.x, target.y, 0});
        SetObjectToFront(held);
        hasDragged = true;
    }
}

// Ends a press as a tap or a drop. The object may go away at either step, a pack when tapped or a
// card when sold, so it is tested again after each.
void GameControll::ReleaseStep() {
    lk::GameObject* held = targetObject.Get();
    if (!hasDragged && held && !held->IsDestroying())
        if (auto* bag = held->GetComponent<BagIcon>()) bag->ClickInfo();
    if (!held || held->IsDestroying()) {
        isDragging = false;
        return;
    }
    if (auto* card = held->GetComponent<BasicEntity>()) DropCard(card);
    if (!held->IsDestroying()) ResetObjectZPosition(held);
    targetObject.Reset();
    isDragging = false;
    SetSimulated(false);
    // Reached when the object survived the tap; a release over nothing saves nothing.
    if (auto* dm = DataManager::Instance()) dm->SaveUserData();
}

// Looks at what lies under the card's box and acts on the first usable hit, in the order the
// search returns them: another card to join, or the sale zone.
void GameControll::DropCard(BasicEntity* dragged) {
    auto* em = EntityManager::GetInstance();
    if (!em) return;
    lk::GameObject* held = dragged->gameObject();
    auto* box = held->GetComponent<lk::BoxCollider2D>();
    lk::Vec3 center = held->transform().position();
    // Used when the card has no box; at 80 pixels a unit it is the 88 by 104 pixel card.
    lk::Vec2 size{1.1f, 1.3f};
    if (box) {
        center.x += box->offset().x;
        center.y += box->offset().y;
        size = box->size();
    }
    for (lk::Collider2D* c : SearchManager::RectangleSearch(center, size, 0)) {
        lk::GameObject* other = c->gameObject();
        if (other == held) continue;
        BasicEntity* target = other->GetComponent<BasicEntity>();
        ParentEntity* draggedStack = dragged->ParentEntityInfo();
        // Cards of the dragged card's own stack are not drop targets. A loose card always is, as
        // is a card in a different stack.
        if (target && !target->gameObject()->IsDestroying() &&
            (!target->ParentEntityInfo() || target->ParentEntityInfo() != draggedStack)) {
            ParentEntity* targetStack = target->ParentEntityInfo();
            // Four cases follow, by whether the target and the dragged card are loose or stacked.
            // Each has its own call, since a dragged stack moves as a whole.
            if (!targetStack) {
                if (target->CanPlaceBasicEntity(dragged)) {
                    if (!draggedStack)
                        em->SetOneBasicEntityToParent(target, dragged);
                    else
                        em->BasicUnderParent(target, draggedStack);
                }
            } else if (targetStack->CanUnderChild()) {
                auto column = targetStack->SetChildrens();
                // The last card of the column decides, whichever card of the stack was hit.
                if (!column.empty() && column.back()->CanPlaceBasicEntity(dragged)) {
                    if (!draggedStack)
                        em->ParentUnderBasic(targetStack, dragged);
                    else
                        em->ItemsParentMerge(targetStack, draggedStack);
                }
            }
            // Also reached when the target refuses the card: no other hit is tried and the card
            // stays where it was dropped.
            return;
        }
        if (other->layer() == kSaleLayer) {
            if (draggedStack) {
                auto column = draggedStack->SetChildrens();
                // Selling may destroy cards, so they are held by reference and tested one by one,
                // going from the last card to the first.
                std::vector<lk::Ref<BasicEntity>> refs(column.begin(), column.end());
                for (int i = static_cast<int>(refs.size()) - 1; i >= 0; --i)
                    if (BasicEntity* card = refs[i].Get(); card && !card->gameObject()->IsDestroying()) card->Sell();
            } else {
                dragged->Sell();
            }
            return;
        }
    }
}
