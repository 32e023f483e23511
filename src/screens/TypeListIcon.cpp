/*
 * Links one recipe entry to the book: SetInfo stores the ID and hooks the toggle, which reports
 * the entry when switched on, while ResetIcon derives the label from the player's known recipes.
 */
#include "screens/TypeListIcon.hpp"

#include <algorithm>

#include "data/DataManager.hpp"
#include "screens/PeifangView.hpp"
#include "screens/UIManager.hpp"

void TypeListIcon::SetInfo(int i) {
    ID = i;
    // The listener reads ID when it fires, so a repeated SetInfo changes the recipe without a
    // second listener.
    if (isinit) return;
    isinit = true;
    if (auto* t = toggle()) {
        t->AddListener([this](bool on) {
            if (!on) return;  // only turning an entry on shows it
            auto* ui = UIManager::GetInstance();
            if (!ui || !ui->peifangView) return;
            ui->peifangView->EntrySelected(this);
            ui->peifangView->SetIndexInfo(ID);
        });
    }
}

void TypeListIcon::ResetIcon() {
    auto* dm = DataManager::Instance();
    auto* label = _entryText.Get();
    if (!dm || !label) return;
    const auto& known = dm->userData.peifang;
    if (std::find(known.begin(), known.end(), ID) == known.end()) {
        label->text = "??????";
        return;
    }
    // Both tables are searched; a match in the second overrides the first, and no match leaves the
    // label unchanged.
    if (const auto* r = dm->D_compose1List.Find(ID)) label->text = dm->D_itemList[r->compose_getID].name;
    if (const auto* r = dm->D_compose2List.Find(ID)) label->text = dm->D_itemList[r->specialway_getID].name;
}
