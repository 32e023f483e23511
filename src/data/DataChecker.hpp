#pragma once
// Validates the twelve tables beyond their syntax: keys, year ranges, ID lists, every cross-reference
// and the IDs the game itself names. Used by `lingka --check-data DIR` and by the game's start.
#include <ostream>
#include <string>
#include <vector>

#include "data/DataTables.hpp"

class DataChecker {
public:
    /// Appends "file:line:column: message" per fault; true when there is none.
    static bool Check(const DataTables& t, const TablePositions& pos, std::vector<std::string>& errors);
    /// Loads dir's tables and checks them.
    static bool CheckDir(const std::string& dir, std::vector<std::string>& errors, DataTables* out = nullptr);
    /// One line counting the tables' rows.
    static std::string Summary(const DataTables& t);
};

/// Prints every fault of dir's tables and returns 1, or a one-line summary and 0 when clean.
int RunDataCheck(const std::string& dir, std::ostream& out);
