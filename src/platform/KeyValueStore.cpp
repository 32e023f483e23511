#include "platform/KeyValueStore.hpp"

namespace lk {
struct KeyValueStore::Impl {};
KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() = default;
KeyValueStore& KeyValueStore::Get() { static KeyValueStore s; return s; }
bool KeyValueStore::Open(const std::string&) { return true; }
void KeyValueStore::Close() {}
bool KeyValueStore::HasKey(const std::string&) { return false; }
int KeyValueStore::GetInt(const std::string&, int fallback) { return fallback; }
std::string KeyValueStore::GetString(const std::string&, const std::string& fallback) { return fallback; }
bool KeyValueStore::SetInt(const std::string&, int) { return true; }
bool KeyValueStore::SetString(const std::string&, const std::string&) { return true; }
bool KeyValueStore::DeleteKey(const std::string&) { return true; }
}  // namespace lk
