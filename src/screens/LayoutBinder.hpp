#pragma once
// Binds a view's fields to the widgets of its layout by name ("GameView.stopBtn"). A missing
// widget is logged with the layout's file name and makes ok() false, so setup can refuse cleanly.
#include <functional>
#include <string>

#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Ui.hpp"

class LayoutBinder {
public:
    LayoutBinder(lk::GameObject* root, std::string file) : root_(root), file_(std::move(file)) {}

    lk::GameObject* Object(const std::string& name) {
        lk::GameObject* go = nullptr;
        if (root_ && root_->name() == name) go = root_;
        else if (root_)
            if (lk::Transform* t = root_->transform().FindDeep(name)) go = t->gameObject();
        if (!go) Missing(name);
        return go;
    }
    template <class T>
    T* Get(const std::string& name) {
        lk::GameObject* go = Object(name);
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) Missing(name);
        return c;
    }
    template <class T>
    lk::Ref<T> Ref(const std::string& name) {
        return lk::Ref<T>(Get<T>(name));
    }
    lk::Ref<lk::GameObject> ObjectRef(const std::string& name) { return lk::Ref<lk::GameObject>(Object(name)); }
    /// The button's click runs fn.
    lk::Button* OnClick(const std::string& name, std::function<void()> fn) {
        lk::Button* b = Get<lk::Button>(name);
        if (b) b->AddListener(std::move(fn));
        return b;
    }
    bool ok() const { return ok_; }

    /// Gives the parts of a clone names of their own: "GameGoodIcon.coinNum" below the clone
    /// "GameView.GameGoodIcon3" becomes "GameView.GameGoodIcon3.coinNum".
    static void NameCloneParts(lk::GameObject* clone, const std::string& templatePrefix) {
        for (lk::Transform* t : clone->transform().children()) {
            lk::GameObject* go = t->gameObject();
            const std::string& n = go->name();
            if (n.rfind(templatePrefix, 0) == 0) go->SetName(clone->name() + n.substr(templatePrefix.size()));
            NameCloneParts(go, templatePrefix);
        }
    }

private:
    void Missing(const std::string& name) {
        lk::Log(file_ + ": no widget " + name);
        ok_ = false;
    }
    lk::GameObject* root_;
    std::string file_;
    bool ok_ = true;
};
