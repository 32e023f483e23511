#pragma once
// The entry list of one recipe-book section.
#include <vector>

#include "platform/Behaviour.hpp"

class TypeListIcon;

class VecLayoutContent : public lk::Behaviour {
public:
    LK_CLONEABLE(VecLayoutContent)
    void SetInfo(int typeID, const std::vector<int>& ids, int type);
    void ResetIcon();
    const std::vector<TypeListIcon*>& Icons() const { return icons; }
    /// Height of the list when shown, in screen pixels.
    float Height() const;

    lk::Ref<lk::GameObject> icon;  ///< template of an entry
    void RemapRefs(const lk::CloneMap& m) override;

    static constexpr int kColumns = 3;
    static constexpr float kEntryWidth = 150, kEntryHeight = 44, kGap = 6;

private:
    std::vector<TypeListIcon*> icons;
};
