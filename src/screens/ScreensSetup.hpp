#pragma once
// Loads the screen layouts, creates UIManager and the views, and shows the title screen. Call last,
// after SetupFlow. False with a log line when a layout is missing or broken.
#include "platform/Scene.hpp"

bool SetupScreens(lk::Scene& scene);
