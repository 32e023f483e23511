#pragma once
// A section header of the recipe book; its button expands and collapses the section.
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

class TypeIcon : public lk::Behaviour {
public:
    LK_CLONEABLE(TypeIcon)
    void SetInfo(int typeID, lk::GameObject* content, int type);
    void ClickInfo();
    bool IsExpanded() const { return isShow; }

    lk::Ref<lk::Label> _typeName;
    lk::Ref<lk::GameObject> image1;  ///< shown while expanded
    lk::Ref<lk::GameObject> image2;  ///< shown while collapsed

    void RemapRefs(const lk::CloneMap& m) override;

private:
    lk::Ref<lk::GameObject> showGoj;
    bool isShow = false;
};
