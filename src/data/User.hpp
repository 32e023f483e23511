#pragma once
// The one save record of a game in progress, written as JSON under "localUser" (see SaveText).
#include <memory>
#include <string>
#include <vector>

#include "data/BagInfo.hpp"
#include "data/BasicEntityInfo.hpp"
#include "data/OrderedDict.hpp"

/// A card's record, shared by the card, its own group and a stack's data list.
using BasicEntityInfoPtr = std::shared_ptr<BasicEntityInfo>;
/// One group of basicEntityInfos: a loose card's own group of one, or a stack's data list (top first).
using EntityGroup = std::vector<BasicEntityInfoPtr>;
/// Groups are held and removed by identity (the pointer), never by value.
using EntityGroupPtr = std::shared_ptr<EntityGroup>;

struct User {
    int good1 = 0;
    int good2 = 0;
    int good3 = 0;  ///< spirit stones
    std::vector<EntityGroupPtr> basicEntityInfos;
    std::vector<BagInfo> bagInfos;
    int year = 0;
    int MaxhumanID = 0;
    int yearTime = 0;
    int nowYearAllTime = 0;
    int nowTaskid = 101;
    bool isfirst = true;
    std::vector<int> overTaskid;
    std::vector<int> getTaskid;
    std::vector<int> peifang;
    OrderedDict<std::string, int> bagtimes;  ///< pack ID in decimal -> packs placed

    /// A new group holding one record, appended to basicEntityInfos.
    EntityGroupPtr AddGroup(BasicEntityInfoPtr first);
    /// Removes the group object (by identity); false when it is not in the list.
    bool RemoveGroup(const EntityGroupPtr& group);
};
