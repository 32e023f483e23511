#pragma once
// The Task table: its rows in authored order.
#include <vector>

#include "data/TaskEntity.hpp"

struct Task {
    std::vector<TaskEntity> Sheet1;
};
