#pragma once
// Names the table layer shares with the save record and the data tables. The data layer defines the
// records themselves; repeating an alias with the same type is allowed, so this stays in step.
#include <memory>
#include <vector>

struct ItemEntity;
struct ItemTypeEntity;
struct Compose1Entity;
struct Compose2Entity;
struct Compose3Entity;
struct OutputEntity;
struct BasicEntityInfo;

using BasicEntityInfoPtr = std::shared_ptr<BasicEntityInfo>;
using EntityGroup = std::vector<BasicEntityInfoPtr>;
using EntityGroupPtr = std::shared_ptr<EntityGroup>;
