#pragma once
// The data module's part of scene assembly.
#include <string>
#include <vector>

#include "platform/Scene.hpp"

/// Creates the DataManager object and loads and checks the twelve tables of dataDir (normally
/// <assets>/data). false, with "file:line:column: message" per fault in errors, on bad tables.
bool SetupData(lk::Scene& scene, const std::string& dataDir, std::vector<std::string>& errors);
