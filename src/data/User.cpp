/*
 * Adds and removes groups in the save record's list. RemoveGroup needs the pointer AddGroup
 * returned, since a group with equal contents does not match.
 */
#include "data/User.hpp"

#include <algorithm>

EntityGroupPtr User::AddGroup(BasicEntityInfoPtr first) {
    auto group = std::make_shared<EntityGroup>();
    group->push_back(std::move(first));
    basicEntityInfos.push_back(group);
    return group;
}

bool User::RemoveGroup(const EntityGroupPtr& group) {
    auto it = std::find(basicEntityInfos.begin(), basicEntityInfos.end(), group);
    if (it == basicEntityInfos.end()) return false;
    basicEntityInfos.erase(it);
    return true;
}
