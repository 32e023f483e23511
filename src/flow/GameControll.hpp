#pragma once
// The one game controller: spawning, pointer input and the year cycle.
#include <vector>

#include "data/BagInfo.hpp"
#include "flow/KillHumanInfo.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/Random.hpp"
#include "platform/Render.hpp"
#include "platform/Routine.hpp"
#include "table/TableTypes.hpp"

class BasicEntity;
class BagIcon;
class PeifangIcon;
class GameView;
struct BagEntity;
struct BagPriceEntity;

class GameControll : public lk::Behaviour {
public:
    GameControll();
    ~GameControll() override;
    LK_CLONEABLE(GameControll)

    static GameControll* Instance();

    lk::Random _random;
    GameView* gameView = nullptr;  ///< the HUD; bound by the screens, else asked of UIManager

    // Pointer state.
    lk::Ref<lk::GameObject> targetObject;
    bool isDragging = false;
    bool hasDragged = false;
    float dragThreshold = 0.1f;
    lk::Vec3 offset{};

    std::vector<lk::Transform*> bagpos;  ///< pack slots, one per shop row
    BasicEntity* basicEntity = nullptr;  ///< card template
    BagIcon* _bagIcon = nullptr;         ///< pack template; its parent is the spawn parent
    PeifangIcon* _peifangIcon = nullptr; ///< recipe card template
    std::vector<BagIcon*> BagIcons;      ///< packs on the table, in placement order
    lk::Transform* gamecontent = nullptr;
    lk::SpriteAtlas* icon_SpriteAtlas = nullptr;
    lk::SpriteAtlas* card_SpriteAtlas = nullptr;
    lk::Transform* aniendPos = nullptr;
    std::vector<KillHumanInfo> killHuman;
    bool isMax = false;
    bool isYearChange = false;
    lk::GameObject* disappearGoj = nullptr;
    lk::GameObject* eatGoj = nullptr;
    lk::GameObject* SellGoj = nullptr;
    std::vector<lk::Transform*> tradingpos;

    void Awake() override;
    void OnDestroy() override;

    // Spawning.
    /// Rebuilds the table from the save record (continue).
    void Init();
    BasicEntity* InitItem(const ItemEntity* row, lk::Vec3 position, bool isagain, BasicEntityInfoPtr record = nullptr,
                          EntityGroupPtr group = nullptr);
    void InitGood(const BagEntity* row, lk::Transform* anchor);
    BagIcon* InitBagOnPos(const BagPriceEntity* row, lk::Vec3 position, bool isAgain, const BagInfo* record = nullptr);
    void InitBagInfo(int i, const BagPriceEntity* row);
    void InitPeifang(int id, lk::Transform* anchor);
    void RemoveBagIcon(BagIcon* bag);
    /// Clears the packs when a game is left; the cards are cleared by EntityManager::Dispose.
    void OnDispose();
    /// A game starts (new or continued): forget the last game's dead.
    void ResetForNewGame();
    /// The engine-side source packs use to pick a deal point, apart from the shared _random.
    lk::Random& DealRandom() { return dealRandom_; }
    /// The object every card, pack and recipe card is placed under.
    lk::Transform* SpawnParent() const;

    // Pointer input.
    void Update() override;
    bool TryGetObjectUnderPointer(lk::Vec2 worldPoint, lk::GameObject*& hit) const;
    void SetObjectToFront(lk::GameObject* obj);
    void ResetObjectZPosition(lk::GameObject* obj);
    void SetSimulated(bool on);
    /// The pointer's world point (z is the camera's).
    static lk::Vec3 PointerWorldPoint();

    // Year cycle.
    lk::Routine UpdateYear();
    lk::Routine NextYear();
    void GetCanNextYear();
    int GetHumanNum() const;
    int GetNeedfood() const;
    int GetHasfood() const;
    bool HasDepleteFood(int satiety) const;
    void DepleteFood(int satiety, BasicEntity* human);
    void KillHuman(BasicEntity* human);
    void RecoverHuman();
    void AllStopRate();
    void AllStartRate();

private:
    lk::Random dealRandom_;
    void PressStep();
    void HoldStep();
    void ReleaseStep();
    void DropCard(BasicEntity* dragged);
    lk::Transform* VisitorPosition();
    void RefreshGoods();
    /// gameView, asked of UIManager the first time when the screens did not bind it.
    GameView* Hud();
};
