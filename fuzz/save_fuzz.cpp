// The stored record's reader, fed any text: it must turn it into a usable game or refuse it (keeping
// the text aside), never crash, hang or hand back a record the table cannot take.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/DataManager.hpp"
#include "platform/Input.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Log.hpp"

#ifndef LINGKA_SOURCE_ASSETS
#define LINGKA_SOURCE_ASSETS "assets"
#endif

namespace {
DataManager* Store() {
    static DataManager* dm = [] {
        auto* m = new DataManager();
        std::vector<std::string> errors;
        const char* dir = std::getenv("LINGKA_FUZZ_TABLES");
        if (!m->LoadTables(dir ? dir : LINGKA_SOURCE_ASSETS "/data", errors)) std::abort();
        m->Awake();
        lk::SetLogToStderr(false);  // the fuzzer's own output stays readable
        lk::KeyValueStore::Get().Open(":memory:");
        return m;
    }();
    return dm;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool OnTable(float x, float y, float z) {
    const float halfH = lk::Camera::main().orthographicSize, halfW = halfH * lk::kScreenWidth / lk::kScreenHeight;
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::fabs(x) <= halfW &&
           std::fabs(y) <= halfH && std::fabs(z) <= 10;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataManager* dm = Store();
    auto& kv = lk::KeyValueStore::Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    kv.DeleteKey(DataManager::kBadUserKey);
    kv.SetString(DataManager::kUserKey, text);

    auto user = DataManager::LoadStoredUser();
    if (!user) {
        // Refused: the text is kept aside whole.
        Check(kv.GetString(DataManager::kBadUserKey, "\x01") == text);
        return 0;
    }
    Check(!kv.HasKey(DataManager::kBadUserKey));
    Check(dm->CheckUserAgainstTables(*user).empty());
    for (const auto& group : user->basicEntityInfos) {
        Check(group && !group->empty());
        for (const auto& card : *group) Check(card && OnTable(card->x, card->y, card->z));
    }
    for (const auto& bag : user->bagInfos) Check(OnTable(bag.x, bag.y, bag.z));

    // What was accepted writes and reads back to the same record.
    const std::string again = SaveText::Write(*user);
    User back;
    std::string why;
    Check(SaveText::Read(again, back, why));
    Check(SaveText::Write(back) == again);
    return 0;
}
