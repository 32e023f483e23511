#pragma once
// The recipe book: collapsible sections of recipes by type; an entry shows its product and what
// it needs; a toggle pins the recipe's text on the HUD. Open, it stops game time.
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"
#include "platform/Ui.hpp"

class TypeIcon;
class VecLayoutContent;
class TypeListIcon;

class PeifangView : public lk::Behaviour {
public:
    LK_CLONEABLE(PeifangView)
    ~PeifangView() override;

    void SetInfo();
    void SetIndexInfo(int Index);
    void CloseView();
    void JieSuoClick();
    void PeifangjiesuoClick();
    void ToggleAddListen();
    bool IsShown() const;
    void OnDestroy() override;

    /// An entry was turned on: the others of the book turn off silently (one selection at a time).
    void EntrySelected(TypeListIcon* entry);
    /// Lays the sections out in one column and updates the scroll height; after any expand/collapse.
    void Relayout();
    /// The text that pinning the shown recipe puts on the HUD ("" when it needs nothing).
    std::string PinnedText() const;
    int SelectIndex() const { return selectIndex; }
    int NowIndex() const { return nowIndex; }

    /// The section header's name for a table kind (1 Compose1, 2 Compose2) and a recipe type;
    /// nullptr for a pair without a name.
    static const char* SectionName(int kind, int type);
    /// The card frame for an item type, or nullptr when the frame stays as it was.
    static const char* FrameForType(int itemType);

    lk::Ref<lk::Image> cardIcon;
    lk::Ref<lk::Image> goodIcon;
    lk::Ref<lk::Label> T_goodName;
    lk::Ref<lk::Label> T_goodDes;
    std::vector<lk::Ref<lk::Label>> T_peifangIcons;
    std::vector<int> allList;
    lk::Ref<lk::GameObject> typeIcon;
    lk::Ref<lk::GameObject> typeListIcon;
    lk::Ref<lk::GameObject> weijiesuo;
    std::vector<TypeIcon*> typeicons;
    std::vector<VecLayoutContent*> vecLayoutContents;
    lk::Ref<lk::Toggle> isShowText;
    bool isInit = false;
    std::vector<int> peifangs;
    int getIndex = 0;
    lk::Ref<lk::Button> jiesuoBtn;
    lk::Ref<lk::ScrollRect> scroll;

private:
    void OnPinChanged(bool on);
    int compose1types[3] = {1, 2, 3};
    int compose2types[5] = {5, 6, 7, 8, 9};
    int nowIndex = 0;
    int selectIndex = -1;
    bool toggleListened_ = false;
};
