#include "flow/FlowSetup.hpp"

bool SetupFlow(lk::Scene&) { return true; }
