#pragma once
#include "platform/Scene.hpp"

/// Loads layout/table.json, creates GameControll and SearchManager and binds the table's references.
/// false (with a log line) when an asset is missing.
bool SetupFlow(lk::Scene& scene);
