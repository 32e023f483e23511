#include "platform/Layout.hpp"

namespace lk::Layout {
GameObject* Load(Scene&, const std::string&, Transform*, std::string* error) {
    if (error) *error = "layout loader not ready";
    return nullptr;
}
GameObject* LoadText(Scene&, const std::string&, const std::string&, Transform*, std::string* error) {
    if (error) *error = "layout loader not ready";
    return nullptr;
}
}  // namespace lk::Layout
