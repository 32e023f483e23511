#pragma once
// Row of the Task table: one guidance task. Read-only once loaded.
#include <string>

struct TaskEntity {
    int ID = 0;
    std::string taskDes;
    int reward = 0;
};
