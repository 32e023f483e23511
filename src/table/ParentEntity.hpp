#pragma once
// A stack: a column of cards hanging from the top card, on whose object it lives and dies.
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "table/EntityInfo.hpp"
#include "table/TableTypes.hpp"

class BasicEntity;

class ParentEntity : public lk::Behaviour {
public:
    ParentEntity();
    ParentEntity(const ParentEntity& o);
    ~ParentEntity() override;
    LK_CLONEABLE(ParentEntity)

    std::vector<lk::Ref<BasicEntity>> Childrens;  ///< top card first
    EntityGroupPtr _dataInfos;                    ///< the stack's group in the save, column order
    EntityInfoPtr _nowEntityInfo;

    /// The cards, top first (live ones only).
    std::vector<BasicEntity*> SetChildrens() const;
    /// Keeps only these cards; the data list is rebuilt from their records. Nothing else changes.
    void SetSetChildrens(const std::vector<BasicEntity*>& cards);
    EntityInfoPtr NowEntityInfo() const { return _nowEntityInfo; }
    void SetNowEntityInfo(EntityInfoPtr info) { _nowEntityInfo = std::move(info); }

    /// Layer "parent" and a fresh normal state; also run by the registry right after adding it.
    void Awake() override;
    void OnDestroy() override;

    /// nullptr: a new empty data list joins the save. Otherwise that list is taken as is.
    void SetDataInfos(EntityGroupPtr list);
    void AddTopGood(BasicEntity* card);
    void ListAddChild(BasicEntity* card);
    /// Another stack's column joins at the bottom; only its first card is re-attached.
    void ListAddChild(const std::vector<BasicEntity*>& cards);
    void AllResetChild();
    void SetAllUpLayer();
    void SetAllDown();
    std::vector<int> GetItems() const;
    BasicEntity* GetTopParent() const;
    bool CanUnderChild() const;
    void SetLoadingRect(float fill);
    void HideLoadingRect();
    void RemoveOneItem(BasicEntity* card);
    void Dispose();
    void SetparentColliderSize();
    void RSetparentColliderSize();

    // Crafting.
    EntityInfoPtr GetIsCompelete();
    void SetState();
    void DeleteGoodIcons(const std::string& goods);
    void InitCreateGood(int goodID);

    /// Index of the card in the column, -1 when not in it.
    int IndexOf(const BasicEntity* card) const;
    int Count() const { return static_cast<int>(Childrens.size()); }
    /// True once Dispose ran; the component goes at the end of the frame.
    bool IsDisposed() const { return disposed_; }

private:
    void SetAllOrders();
    /// After the top card was consumed: the cards left move to a stack (or lie loose) of their own.
    void RehomeAfterTopConsumed();

    bool inited_ = false;
    bool disposed_ = false;
};
