#include "table/TableSetup.hpp"

bool SetupTable(lk::Scene&) { return true; }
