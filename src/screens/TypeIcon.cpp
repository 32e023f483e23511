/*
 * Folds and unfolds one section of the recipe book: SetInfo binds the header to its content in the
 * collapsed state, and each ClickInfo flips that state, applies it to the images and the content,
 * and asks the book for a new layout.
 */
#include "screens/TypeIcon.hpp"

#include "screens/PeifangView.hpp"
#include "screens/UIManager.hpp"

void TypeIcon::RemapRefs(const lk::CloneMap& m) {
    m.Remap(_typeName);
    m.Remap(image1);
    m.Remap(image2);
    m.Remap(showGoj);
}

void TypeIcon::SetInfo(int typeID, lk::GameObject* content, int type) {
    if (const char* name = PeifangView::SectionName(type, typeID); name && _typeName) _typeName->text = name;
    // Only the header is reset here; hiding the content is left to the content's side.
    isShow = false;
    if (auto* o = image2.Get()) o->SetActive(true);
    if (auto* o = image1.Get()) o->SetActive(false);
    showGoj = lk::Ref<lk::GameObject>(content);
}

void TypeIcon::ClickInfo() {
    isShow = !isShow;
    if (auto* o = image1.Get()) o->SetActive(isShow);
    if (auto* o = image2.Get()) o->SetActive(!isShow);
    if (auto* o = showGoj.Get()) o->SetActive(isShow);
    if (auto* ui = UIManager::GetInstance(); ui && ui->peifangView) ui->peifangView->Relayout();
}
