/*
 * Runs the recipe book: a column of collapsible sections, a page for the chosen recipe and a pin
 * that copies its text to the HUD. SetInfo opens the book, building the sections once and
 * refreshing them on later calls; SetIndexInfo fills the page and leaves its state in nowIndex,
 * getIndex and peifangs, which pinning and unlocking read afterwards. Unlocking takes a round trip
 * through a reward video and the event bus.
 */
#include "screens/PeifangView.hpp"

#include <algorithm>

#include "data/DataManager.hpp"
#include "data/TableLoader.hpp"
#include "flow/GameControll.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "screens/GameView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/TypeIcon.hpp"
#include "screens/TypeListIcon.hpp"
#include "screens/LayoutBinder.hpp"
#include "screens/UIManager.hpp"
#include "screens/VecLayoutContent.hpp"
#include "services/AndroidTest.hpp"
#include "services/EventManager.hpp"

namespace {
// Stands in peifangs for one needed human; IngredientName gives it a fixed text instead of looking
// it up in the item table.
constexpr int kHumanPlaceholder = 10101;
constexpr float kHeaderHeight = 52, kSectionGap = 6;

bool Known(int id) {
    auto* dm = DataManager::Instance();
    if (!dm) return false;
    const auto& p = dm->userData.peifang;
    return std::find(p.begin(), p.end(), id) != p.end();
}

// "1|1|2" -> 1, 1, 2; the text "0" names no card.
void AppendIdList(const std::string& list, std::vector<int>& out) {
    if (list.empty() || list == "0") return;
    for (const std::string& piece : TableLoader::SplitBars(list)) {
        // Each piece is tried on its own, so "1|x|2" still yields 1 and 2.
        try {
            out.push_back(std::stoi(piece));
        } catch (...) {
            // a malformed piece names no card; the data checker reports it
        }
    }
}

std::string IngredientName(int id) {
    if (id == kHumanPlaceholder) return "人类x1";
    auto* dm = DataManager::Instance();
    return (dm ? dm->D_itemList[id].name : std::string()) + "x1";
}
}  // namespace

PeifangView::~PeifangView() = default;

bool PeifangView::IsShown() const { return gameObject()->activeSelf(); }

// The first table uses types 1 to 3 and the second 4 to 11, of which SetInfo builds sections for 5
// to 9 only.
const char* PeifangView::SectionName(int kind, int type) {
    if (kind == 1) {
        switch (type) {
            case 1: return "飞升丹药";
            case 2: return "设施";
            case 3: return "材料";
        }
    } else if (kind == 2) {
        switch (type) {
            case 4: return "生育";
            case 5: return "探索";
            case 6: return "佳肴";
            case 7: return "玉石";
            case 8: return "丹方";
            case 9: return "锻造";
            case 10: return "地点";
            case 11: return "妖兽";
        }
    }
    return nullptr;
}

const char* PeifangView::FrameForType(int itemType) {
    switch (itemType) {
        case 2: case 302: case 401: return "card2";
        case 10: case 201: return "card4";
        case 101: return "card1";
        case 301: return "card3";
        case 303: return "card8";
        case 501: return "card9";
        case 601: return "card7";
    }
    return nullptr;
}

void PeifangView::SetInfo() {
    lk::Time::SetTimeScale(0);
    auto* dm = DataManager::Instance();
    if (!dm) return;
    // The id list is taken before any section is built, because each new list receives it in
    // SetInfo. isInit turns true only further down, so the first call passes both of its tests.
    if (!isInit) {
        allList = dm->ShownRecipeIds();
        if (auto* bus = EventManager::Instance())
            bus->RegisterEvent(EventEnum::peifangjiesuo, [this] { PeifangjiesuoClick(); });
    }
    lk::GameObject* headerTmpl = typeIcon.Get();
    lk::GameObject* listTmpl = typeListIcon.Get();
    auto section = [&](int pos, int type, int kind) {
        // Sections are appended in order of pos, so a pos at or past the size has not been built
        // yet. Later calls skip the building and only reset the icons.
        if (static_cast<int>(typeicons.size()) <= pos) {
            if (!headerTmpl || !listTmpl) return;
            lk::Transform* parent = headerTmpl->transform().parent();
            lk::Scene& scene = gameObject()->scene();
            lk::GameObject* h = scene.Instantiate(*headerTmpl, parent);
            lk::GameObject* l = scene.Instantiate(*listTmpl, parent);
            h->SetName("PeifangView.section" + std::to_string(pos));
            l->SetName("PeifangView.list" + std::to_string(pos));
            h->SetActive(true);
            l->SetActive(true);  // wakes its behaviour; SetInfo collapses it again
            auto* header = h->GetComponent<TypeIcon>();
            auto* list = l->GetComponent<VecLayoutContent>();
            if (!header || !list) return;
            // Gives each section's parts names of their own: "TypeIcon.image1" under section 2
            // becomes "PeifangView.section2.image1".
            LayoutBinder::NameCloneParts(h, "TypeIcon");
            if (auto* b = h->GetComponent<lk::Button>()) b->AddListener([header] { header->ClickInfo(); });
            // Both vectors grow together, so one index names a header and its list; Relayout
            // relies on that.
            typeicons.push_back(header);
            vecLayoutContents.push_back(list);
            header->SetInfo(type, l, kind);
            list->SetInfo(type, allList, kind);
        }
        if (pos < static_cast<int>(vecLayoutContents.size())) vecLayoutContents[pos]->ResetIcon();
    };
    for (int a = 0; a < 3; ++a) section(a, compose1types[a], 1);
    // Positions 3 to 7 follow the three sections of the first table, eight in all.
    for (int i = 0; i < 5; ++i) section(3 + i, compose2types[i], 2);
    if (!isInit) {
        isInit = true;
        // Acts as a click on the first header, on the first opening only. Later openings leave the
        // sections as the player left them, apart from the icon reset.
        if (!typeicons.empty()) typeicons.front()->ClickInfo();
    }
    Relayout();
}

// Walks down the column with cursor as the distance from the top. The first header's centre lies
// at -(6 + 26) = -32 and its list starts at -64. With that list collapsed the next header is
// centred at -90; with a list 100 high, at -190.
void PeifangView::Relayout() {
    float cursor = kSectionGap;
    for (size_t i = 0; i < typeicons.size(); ++i) {
        lk::GameObject* h = typeicons[i]->gameObject();
        auto* g = h->GetComponent<lk::Graphic>();
        float w = g ? g->size.x : 480;
        h->transform().SetLocalPosition({w / 2 + kSectionGap, -(cursor + kHeaderHeight / 2), 0});
        cursor += kHeaderHeight + kSectionGap;
        if (i < vecLayoutContents.size()) {
            lk::GameObject* l = vecLayoutContents[i]->gameObject();
            l->transform().SetLocalPosition({kSectionGap * 2, -cursor, 0});
            // A collapsed list is still positioned but takes no room.
            if (l->activeSelf()) cursor += vecLayoutContents[i]->Height();
        }
    }
    if (auto* s = scroll.Get()) {
        s->contentHeight = cursor;
        s->SetScroll(s->scroll);  // keeps the scroll inside the new height
    }
}

void PeifangView::EntrySelected(TypeListIcon* entry) {
    for (auto* list : vecLayoutContents)
        for (auto* e : list->Icons())
            if (e != entry)
                if (auto* t = e->toggle(); t && t->isOn()) t->SetIsOn(false, false);
}

// Index is a recipe id, while getIndex becomes the item id of its product. peifangs is emptied
// first and refilled only for a known recipe, so PinnedText is empty for a locked one.
void PeifangView::SetIndexInfo(int Index) {
    auto* dm = DataManager::Instance();
    if (!dm) return;
    auto* gc = GameControll::Instance();
    peifangs.clear();
    nowIndex = Index;
    getIndex = 0;
    const Compose1Entity* c1 = dm->D_compose1List.Find(Index);
    const Compose2Entity* c2 = dm->D_compose2List.Find(Index);
    auto iconSprite = [&](const ItemEntity& item) -> const lk::Sprite* {
        return gc && gc->icon_SpriteAtlas ? gc->icon_SpriteAtlas->GetSprite(item.res) : nullptr;
    };
    if (Known(Index)) {
        if (c1) {
            getIndex = c1->compose_getID;
            AppendIdList(c1->compose_data, peifangs);
            // One entry for each human: compose_data "1|1|2" with compose_human 2 gives 1, 1, 2
            // and two placeholders, five entries in all.
            for (int k = 0; k < c1->compose_human; ++k) peifangs.push_back(kHumanPlaceholder);
        }
        if (c2) {
            getIndex = c2->specialway_getID;
            AppendIdList(c2->needspecial, peifangs);
            AppendIdList(c2->needIDS, peifangs);
            for (int k = 0; k < c2->needhuman; ++k) peifangs.push_back(kHumanPlaceholder);
        }
        const ItemEntity& item = dm->D_itemList[getIndex];
        // An item type without a frame leaves the picture of the previously shown recipe's frame
        // in place.
        if (const char* frame = FrameForType(item.type); frame && cardIcon && gc && gc->card_SpriteAtlas)
            if (const lk::Sprite* s = gc->card_SpriteAtlas->GetSprite(frame)) cardIcon->sprite = s;
        if (auto* img = goodIcon.Get()) {
            img->sprite = iconSprite(item);
            img->color.a = img->sprite ? 255 : 0;  // no picture rather than a blank box
            if (img->sprite) img->size = {static_cast<float>(img->sprite->rect.w), static_cast<float>(img->sprite->rect.h)};
        }
        if (auto* l = T_goodName.Get()) l->text = item.name;
        if (auto* l = T_goodDes.Get()) l->text = item.des;
        // Every label is written, so those past the last ingredient lose the text of the recipe
        // shown before. With three ingredients and five labels the last two go blank.
        for (size_t k = 0; k < T_peifangIcons.size(); ++k)
            if (auto* l = T_peifangIcons[k].Get()) l->text = k < peifangs.size() ? IngredientName(peifangs[k]) : "";
        if (auto* t = isShowText.Get()) t->gameObject()->SetActive(true);
        if (auto* b = jiesuoBtn.Get()) b->gameObject()->SetActive(false);
        if (auto* o = weijiesuo.Get()) o->SetActive(false);
    } else {
        // Used only when the id is in neither table; otherwise the product's picture is shown even
        // though its name and text stay hidden.
        getIndex = 101;
        if (c1) getIndex = c1->compose_getID;
        if (c2) getIndex = c2->specialway_getID;
        const ItemEntity& item = dm->D_itemList[getIndex];
        if (auto* img = goodIcon.Get()) {
            img->sprite = iconSprite(item);
            img->color.a = img->sprite ? 255 : 0;
        }
        if (auto* l = T_goodName.Get()) l->text = "??????";
        if (auto* l = T_goodDes.Get()) l->text = "??????";
        for (auto& ref : T_peifangIcons)
            if (auto* l = ref.Get()) l->text.clear();
        if (auto* o = weijiesuo.Get()) o->SetActive(true);
        if (auto* b = jiesuoBtn.Get()) b->gameObject()->SetActive(true);
        if (auto* t = isShowText.Get()) t->gameObject()->SetActive(false);
    }
    ToggleAddListen();
    // Shows whether this product is the pinned one. The change is silent, since running
    // OnPinChanged here would change or clear the HUD's pinned text just by browsing.
    if (auto* t = isShowText.Get()) t->SetIsOn(selectIndex != -1 && getIndex == selectIndex, false);
}

void PeifangView::ToggleAddListen() {
    // SetIndexInfo calls this each time, and a second listener would run OnPinChanged twice for
    // one tap. Without a toggle the flag stays false.
    if (toggleListened_ || !isShowText) return;
    toggleListened_ = true;
    isShowText->AddListener([this](bool on) { OnPinChanged(on); });
}

// Entries are joined without a separator or a sum: a product A needing item B twice and one human
// gives "A:Bx1Bx1人类x1".
std::string PeifangView::PinnedText() const {
    if (peifangs.empty()) return "";
    auto* dm = DataManager::Instance();
    std::string text = (dm ? dm->D_itemList[getIndex].name : std::string()) + ":";
    for (int id : peifangs) text += IngredientName(id);
    return text;
}

void PeifangView::OnPinChanged(bool on) {
    auto* ui = UIManager::GetInstance();
    GameView* hud = ui ? ui->gameView.Get() : nullptr;
    if (on) {
        // Keeps the product's item id, not the recipe id, so the pin is recognised when its page
        // is opened again; -1 means nothing is pinned.
        selectIndex = getIndex;
        if (hud) hud->SetPeifangInfo(PinnedText());
        // Compares the recipe id on the page, not the product id stored just above.
        if (nowIndex == 301)
            if (auto* dm = DataManager::Instance()) dm->AddOverTask(106);
    } else {
        selectIndex = -1;
        if (hud) hud->SetPeifangInfo("");
    }
}

void PeifangView::CloseView() {
    PlayClick();
    lk::Time::SetTimeScale(1);
    gameObject()->SetActive(false);
}

// Only requests the video. The recipe is unlocked in PeifangjiesuoClick, when the event comes
// back.
void PeifangView::JieSuoClick() {
    PlayClick();
    if (auto* a = AndroidTest::Instance()) a->LoadReward(EventEnum::peifangjiesuo);
}

void PeifangView::PeifangjiesuoClick() {
    // Must come before SetIndexInfo, which searches this list again and now fills the page as a
    // known recipe. SetInfo then refreshes the section lists.
    if (auto* dm = DataManager::Instance()) dm->userData.peifang.push_back(nowIndex);
    SetIndexInfo(nowIndex);
    SetInfo();
}

void PeifangView::OnDestroy() {
    // Before a first completed SetInfo there is no registration to take back.
    if (!isInit) return;
    if (auto* bus = EventManager::Instance()) bus->RemoveEvent(EventEnum::peifangjiesuo);
}
