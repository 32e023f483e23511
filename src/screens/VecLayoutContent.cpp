/*
 * Builds one section's entries by cloning a template for each recipe of the section's type and
 * placing the clones in a grid. The type argument selects the recipe table, and table order
 * becomes grid order. The entries are kept in a list that ResetIcon walks and Height counts.
 */
#include "screens/VecLayoutContent.hpp"

#include "data/DataManager.hpp"
#include "platform/Scene.hpp"
#include "screens/LayoutBinder.hpp"
#include "screens/TypeListIcon.hpp"

void VecLayoutContent::RemapRefs(const lk::CloneMap& m) { m.Remap(icon); }

void VecLayoutContent::SetInfo(int typeID, const std::vector<int>& ids, int type) {
    (void)ids;
    auto* dm = DataManager::Instance();
    lk::GameObject* tmpl = icon.Get();
    if (dm && tmpl) {
        std::vector<int> rows;
        if (type == 1) {
            for (const auto& r : dm->D_compose1.Sheet1)
                if (r.type == typeID) rows.push_back(r.ID);
        } else {
            for (const auto& r : dm->D_compose2.Sheet1)
                if (r.type == typeID) rows.push_back(r.ID);
        }
        for (int id : rows) {
            lk::GameObject* go = gameObject()->scene().Instantiate(*tmpl, tmpl->transform().parent());
            go->SetName("PeifangView.entry" + std::to_string(id));
            auto* entry = go->GetComponent<TypeListIcon>();
            if (!entry) continue;
            // Unique names, so each entry's label can be found and read on its own.
            LayoutBinder::NameCloneParts(go, "TypeListIcon");
            int i = static_cast<int>(icons.size());
            // Positions are entry centres, with y running downwards from 0. Index 4 is column 1,
            // row 1: x = 156 + 75 = 231 and y = -(50 + 22) = -72.
            float x = (i % kColumns) * (kEntryWidth + kGap) + kEntryWidth / 2;
            float y = -((i / kColumns) * (kEntryHeight + kGap) + kEntryHeight / 2);
            go->transform().SetLocalPosition({x, y, 0});
            icons.push_back(entry);
            entry->SetInfo(id);
            // Needs the ID that SetInfo has just stored, since the label is looked up by it.
            entry->ResetIcon();
            go->SetActive(true);
        }
    }
    gameObject()->SetActive(false);  // sections start collapsed
}

void VecLayoutContent::ResetIcon() {
    for (auto* e : icons) e->ResetIcon();
}

float VecLayoutContent::Height() const {
    // Rounds up to whole rows: 7 entries give 9 / 3 = 3 rows and a height of 3 × 50 + 6 = 156. An
    // empty list still measures 6.
    int rows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
    return rows * (kEntryHeight + kGap) + kGap;
}
