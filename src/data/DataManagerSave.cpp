/*
 * Turns the stored game text back into a User that fits the loaded tables, and can trace writes to
 * a file. LoadStoredUser parses the text, checks it against the tables, then moves stray cards and
 * packs into view and limits oversized numbers. Parse errors and unknown ids reject the whole
 * save, whereas bad positions and counters are repaired and logged. The repair helpers change the
 * User in place and return whether anything changed.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/DataManager.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"

// Returns the first reason to refuse the save, or an empty string when it fits. The size limits
// come first, before the per-card lookups.
std::string DataManager::CheckUserAgainstTables(const User& user) const {
    size_t cards = 0;
    for (const auto& group : user.basicEntityInfos) cards += group ? group->size() : 0;
    if (cards > kMaxStoredCards)
        return std::to_string(cards) + " cards, more than " + std::to_string(kMaxStoredCards);
    if (user.bagInfos.size() > kMaxStoredPacks)
        return std::to_string(user.bagInfos.size()) + " packs, more than " + std::to_string(kMaxStoredPacks);
    for (const auto& group : user.basicEntityInfos)
        for (const auto& card : *group)
            if (!D_itemList.ContainsKey(card->ID)) return "card of unknown item " + std::to_string(card->ID);
    for (const auto& bag : user.bagInfos)
        if (!D_bagPriceList.ContainsKey(bag.ID)) return "pack of unknown kind " + std::to_string(bag.ID);
    // A MaxhumanID of 0 is accepted without a lookup.
    if (user.MaxhumanID != 0 && !D_itemList.ContainsKey(user.MaxhumanID))
        return "highest human is an unknown item " + std::to_string(user.MaxhumanID);
    return {};
}

std::optional<User> DataManager::LoadStoredUser() {
    auto& store = lk::KeyValueStore::Get();
    if (!store.HasKey(kUserKey)) return std::nullopt;
    std::string text = store.GetString(kUserKey);
    User user;
    std::string why;
    // An empty why is the verdict "usable": Read fills it on failure, and the table check
    // overwrites it only after a good parse. With no DataManager instance the table check is
    // skipped.
    if (SaveText::Read(text, user, why) && inst) why = inst->CheckUserAgainstTables(user);
    if (why.empty()) {
        if (BringOntoTable(user)) lk::Log("stored game: cards or packs lying off the table were put back on it");
        if (ClampCounters(user))
            lk::Log("stored game: numbers beyond " + std::to_string(kMaxStoredCount) + " were brought back to it");
        return user;
    }
    // Keep the text aside rather than lose it; the title screen then offers only a new game.
    store.SetString(kBadUserKey, text);
    lk::Log(std::string("stored game cannot be continued (") + why + "); kept under " + kBadUserKey);
    return std::nullopt;
}

namespace {
// Half a card (and a pack) of margin, so what comes back is wholly on the table.
constexpr float kHalfCardW = 0.55f;
constexpr float kHalfCardH = 0.65f;
// Cards lie near depth 0, well in front of the camera.
constexpr float kMaxDepth = 5.f;

// Returns true if v changed. NaN and infinity become 0, since std::clamp cannot order NaN. lo must
// not exceed hi.
bool Clamp(float& v, float lo, float hi) {
    float c = std::isfinite(v) ? std::clamp(v, lo, hi) : 0.f;
    if (c == v) return false;
    v = c;
    return true;
}

bool PutOnTable(float& x, float& y, float& z) {
    const lk::Camera& cam = lk::Camera::main();
    // Half the view height in world units, 5 if the camera has no usable size. With 5 and the
    // camera at y = 0, cards are held between -4.35 and 4.35.
    float halfH = std::isfinite(cam.orthographicSize) && cam.orthographicSize > 0 ? cam.orthographicSize : 5.f;
    float halfW = halfH * lk::kScreenWidth / lk::kScreenHeight;
    float cx = std::isfinite(cam.position.x) ? cam.position.x : 0.f;
    float cy = std::isfinite(cam.position.y) ? cam.position.y : 0.f;
    bool moved = Clamp(x, cx - halfW + kHalfCardW, cx + halfW - kHalfCardW);
    // The |= matters: a short-circuiting || would skip the remaining axes once one had moved.
    moved |= Clamp(y, cy - halfH + kHalfCardH, cy + halfH - kHalfCardH);
    moved |= Clamp(z, -kMaxDepth, kMaxDepth);
    return moved;
}
}  // namespace

bool DataManager::BringOntoTable(User& user) {
    bool moved = false;
    for (const auto& group : user.basicEntityInfos)
        if (group)
            for (const auto& card : *group)
                if (card) moved |= PutOnTable(card->x, card->y, card->z);
    for (auto& bag : user.bagInfos) moved |= PutOnTable(bag.x, bag.y, bag.z);
    return moved;
}

void DataManager::TraceWrite(const std::string& key, const std::string& text) {
    // Read once per process, so changing the variable later has no effect.
    static const char* path = std::getenv("LINGKA_SAVE_TRACE");
    if (!path || !*path) return;
    // Appends one key, tab, text line per write; binary mode keeps the newline untranslated. If
    // the file cannot be opened, the trace line is silently dropped.
    if (std::FILE* f = std::fopen(path, "ab")) {
        // Closed (flushed to the system) before the store is written, so a kill in between is covered.
        std::string line = key + "\t" + text + "\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

namespace {
bool ClampCount(int& v) {
    // The limit is symmetric, so negative counts are kept down to -kMaxStoredCount.
    int c = std::clamp(v, -DataManager::kMaxStoredCount, DataManager::kMaxStoredCount);
    if (c == v) return false;
    v = c;
    return true;
}
}  // namespace

bool DataManager::ClampCounters(User& user) {
    bool changed = false;
    // Pointers to the members let one loop change them in place.
    for (int* v : {&user.good1, &user.good2, &user.good3, &user.year, &user.yearTime, &user.nowYearAllTime,
                   &user.nowTaskid})
        changed |= ClampCount(*v);
    for (auto* list : {&user.overTaskid, &user.getTaskid})
        for (int& v : *list) changed |= ClampCount(v);
    for (const auto& group : user.basicEntityInfos)
        if (group)
            for (const auto& card : *group)
                if (card)
                    for (int* v : {&card->MaxHp, &card->Hp, &card->MaxAttack, &card->Attack}) changed |= ClampCount(*v);
    // OrderedDict iterates read-only, so the keys are gathered first and each value is then
    // changed through Find, which cannot return null for these keys.
    std::vector<std::string> keys;
    for (const auto& entry : user.bagtimes) keys.push_back(entry.first);
    for (const auto& key : keys) changed |= ClampCount(*user.bagtimes.Find(key));
    return changed;
}
