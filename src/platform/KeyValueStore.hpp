#pragma once
// Integers and strings by key in one SQLite file. Each write is one transaction.
#include <memory>
#include <optional>
#include <string>

namespace lk {

class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    /// The store the game uses; opened by the app at start (Open), in memory until then.
    static KeyValueStore& Get();
    /// Opens (creating) the file; ":memory:" for a store that lives in memory. false + log on failure.
    bool Open(const std::string& path);
    void Close();
    bool HasKey(const std::string& key);
    int GetInt(const std::string& key, int fallback = 0);
    std::string GetString(const std::string& key, const std::string& fallback = "");
    bool SetInt(const std::string& key, int value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
