#include "flow/GameControll.hpp"

GameControll::GameControll() : bagpos(7, nullptr) {}
GameControll::~GameControll() = default;
GameControll* GameControll::Instance() { return nullptr; }
void GameControll::Awake() {}
void GameControll::OnDestroy() {}
void GameControll::Init() {}
BasicEntity* GameControll::InitItem(const ItemEntity*, lk::Vec3, bool, BasicEntityInfoPtr, EntityGroupPtr) {
    return nullptr;
}
void GameControll::InitGood(const BagEntity*, lk::Transform*) {}
BagIcon* GameControll::InitBagOnPos(const BagPriceEntity*, lk::Vec3, bool, const BagInfo*) { return nullptr; }
void GameControll::InitBagInfo(int, const BagPriceEntity*) {}
void GameControll::InitPeifang(int, lk::Transform*) {}
void GameControll::RemoveBagIcon(BagIcon*) {}
void GameControll::OnDispose() {}
void GameControll::ResetForNewGame() {}
lk::Transform* GameControll::SpawnParent() const { return nullptr; }
void GameControll::Update() {}
bool GameControll::TryGetObjectUnderPointer(lk::Vec2, lk::GameObject*& hit) const {
    hit = nullptr;
    return false;
}
void GameControll::SetObjectToFront(lk::GameObject*) {}
void GameControll::ResetObjectZPosition(lk::GameObject*) {}
void GameControll::SetSimulated(bool) {}
lk::Vec3 GameControll::PointerWorldPoint() { return {}; }
lk::Routine GameControll::UpdateYear() { co_return; }
lk::Routine GameControll::NextYear() { co_return; }
void GameControll::GetCanNextYear() {}
int GameControll::GetHumanNum() const { return 0; }
int GameControll::GetNeedfood() const { return 0; }
int GameControll::GetHasfood() const { return 0; }
bool GameControll::HasDepleteFood(int) const { return false; }
void GameControll::DepleteFood(int, BasicEntity*) {}
void GameControll::KillHuman(BasicEntity*) {}
void GameControll::RecoverHuman() {}
void GameControll::AllStopRate() {}
void GameControll::AllStartRate() {}
void GameControll::PressStep() {}
void GameControll::HoldStep() {}
void GameControll::ReleaseStep() {}
void GameControll::DropCard(BasicEntity*) {}
lk::Transform* GameControll::VisitorPosition() { return nullptr; }
void GameControll::RefreshGoods() {}
