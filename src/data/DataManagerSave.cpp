#include <algorithm>

#include "data/DataManager.hpp"
#include "platform/Log.hpp"

std::string DataManager::CheckUserAgainstTables(const User& user) const {
    for (const auto& group : user.basicEntityInfos)
        for (const auto& card : *group)
            if (!D_itemList.ContainsKey(card->ID)) return "card of unknown item " + std::to_string(card->ID);
    for (const auto& bag : user.bagInfos)
        if (!D_bagPriceList.ContainsKey(bag.ID)) return "pack of unknown kind " + std::to_string(bag.ID);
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
    if (SaveText::Read(text, user, why) && inst) why = inst->CheckUserAgainstTables(user);
    if (why.empty()) return user;
    // Keep the text aside rather than lose it; the title screen then offers only a new game.
    store.SetString(kBadUserKey, text);
    lk::Log(std::string("stored game cannot be continued (") + why + "); kept under " + kBadUserKey);
    return std::nullopt;
}
