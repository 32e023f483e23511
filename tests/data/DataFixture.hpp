#pragma once
// Helpers shared by the data tests: the fixture tables and small hand-made tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.hpp"

inline std::string FixtureDir(const std::string& sub = "data") { return std::string(LINGKA_TEST_FIXTURES) + "/" + sub; }

/// A store (not on a scene, not the instance) holding the fixture tables.
inline std::unique_ptr<DataManager> LoadFixtureStore() {
    auto dm = std::make_unique<DataManager>();
    std::vector<std::string> errors;
    EXPECT_TRUE(dm->LoadTables(FixtureDir(), errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
    return dm;
}

inline ItemEntity MakeItem(int id, int type) {
    ItemEntity e;
    e.ID = id;
    e.type = type;
    return e;
}
