#include "platform/Scene.hpp"

#include "platform/Behaviour.hpp"

namespace lk {
struct Scene::Impl {
    std::vector<std::unique_ptr<GameObject>> objects;
};
Scene::Scene() : impl_(std::make_unique<Impl>()) {}
Scene::~Scene() = default;
GameObject* Scene::CreateObject(std::string name, Transform*) {
    impl_->objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return impl_->objects.back().get();
}
GameObject* Scene::Instantiate(const GameObject& tmpl, Transform* parent) { return CreateObject(tmpl.name(), parent); }
void Scene::Destroy(GameObject*) {}
void Scene::Destroy(Component*) {}
void Scene::FlushDestroyed() {}
std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string&) const { return {}; }
GameObject* Scene::FindByName(std::string_view) const { return nullptr; }
std::vector<GameObject*> Scene::AllObjects() const { return {}; }
std::vector<GameObject*> Scene::Roots() const { return {}; }
size_t Scene::ObjectCount() const { return 0; }
void Scene::NotifyActivated(GameObject&) {}
std::vector<Behaviour*> Scene::ActiveBehaviours() const { return {}; }

namespace Layers {
void Define(int, const std::string&) {}
int NameToLayer(const std::string&) { return -1; }
std::string LayerToName(int) { return {}; }
int GetMask(std::initializer_list<std::string>) { return 0; }
}  // namespace Layers
}  // namespace lk
