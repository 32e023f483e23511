#pragma once
// One crafting timer. Its identity is the key its routine runs under.
#include <memory>

#include "platform/Object.hpp"

class ParentEntity;

struct RateInfo {
    float leavetime = 99999;
    float allneedtime = 99999;
    lk::Ref<ParentEntity> ParentEntityInfo;  ///< the stack whose bar it drives
};

using RateInfoPtr = std::shared_ptr<RateInfo>;
