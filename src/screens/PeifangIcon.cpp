/*
 * Names a revealed recipe card after its product and plays its one flight across the table, at the
 * end of which the card destroys itself.
 */
#include "screens/PeifangIcon.hpp"

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Scene.hpp"
#include "platform/Tween.hpp"

void PeifangIcon::SetPeifangIndex(int index) {
    if (auto* dm = DataManager::Instance(); dm && T_Name) {
        std::string name;
        if (const auto* r = dm->D_compose1List.Find(index)) name = dm->D_itemList[r->compose_getID].name;
        // Looked up second, so this table's name wins if both hold the id.
        if (const auto* r = dm->D_compose2List.Find(index)) name = dm->D_itemList[r->specialway_getID].name;
        T_Name->text = name + "配方";
    }
    PeiFangAni();
}

void PeifangIcon::PeiFangAni() {
    lk::Transform& t = transform();
    float z = t.position().z;
    lk::Vec3 end{0, 0, z};
    if (auto* gc = GameControll::Instance(); gc && gc->aniendPos) end = gc->aniendPos->position();
    // The target gives only x and y; the card keeps its own depth throughout.
    end.z = z;
    lk::Ref<lk::GameObject> me(gameObject());
    // Grows to 1.3 by 0.3 s, rests until 0.6 s, then shrinks to 0 on the way out by 0.9 s.
    lk::Sequence* seq = lk::Tweens::NewSequence();
    seq->Insert(0.f, lk::Tweens::DOMove(t, {0, 0, z}, 0.3f));
    seq->Insert(0.f, lk::Tweens::DOScale(t, 1.3f, 0.3f));
    seq->Insert(0.6f, lk::Tweens::DOMove(t, end, 0.3f));
    seq->Insert(0.6f, lk::Tweens::DOScale(t, 0.f, 0.3f));
    seq->InsertCallback(0.9f, [me] {
        if (auto* go = me.Get()) go->scene().Destroy(go);
    });
}
