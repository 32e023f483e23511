#pragma once
// Physics layers, the collision matrix, the table's managers and the card template.
#include "platform/Scene.hpp"

/// false (with a log line) when the card layout is missing or broken.
bool SetupTable(lk::Scene& scene);
