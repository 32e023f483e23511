/*
 * Keeps the pointer to the run's store and answers questions about years, card limits and card
 * frames. The year getters share FindYearRow and fall back to fixed numbers when no row covers the
 * year, so they also answer before the tables are loaded.
 */
#include "data/DataManager.hpp"

#include <charconv>

DataManager* DataManager::inst = nullptr;

// fallbackRandom_ is left out, so a copy starts with a generator of its own.
DataManager::DataManager(const DataManager& o) : lk::Behaviour(o), DataTables(o), userData(o.userData) {}

DataManager::~DataManager() {
    // Destroying a copy that is not the instance must leave the pointer alone.
    if (inst == this) inst = nullptr;
}

void DataManager::Awake() { inst = this; }

namespace {
// A whole piece as a decimal int; false on anything else (the row then covers no year).
bool ParseDecimal(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // "12a" fails here, because parsing stops before the end.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
}  // namespace

const YearEntity* DataManager::FindYearRow(int year) const {
    for (const auto& row : D_year.Sheet1) {
        std::string_view text = row.year;
        size_t semi = text.find(';');
        if (semi == std::string_view::npos) continue;
        std::string_view rest = text.substr(semi + 1);
        // "1;5;9" covers years 1 to 5; without a second semicolon the whole rest is kept.
        rest = rest.substr(0, rest.find(';'));
        int from = 0, to = 0;
        if (!ParseDecimal(text.substr(0, semi), from) || !ParseDecimal(rest, to)) continue;
        // The first match wins: with "1;5" before "5;9", year 5 gets the first row.
        if (from <= year && year <= to) return &row;
    }
    return nullptr;
}

int DataManager::GetYearSatiety(int year) const {
    const YearEntity* row = FindYearRow(year);
    return row ? row->satiety : 1;
}

int DataManager::GetNowYearSatiety(int year) const { return GetYearSatiety(year); }

int DataManager::GetYearTime(int year) const {
    const YearEntity* row = FindYearRow(year);
    return row ? row->time : 120;
}

int DataManager::CardLimitBonus(const std::vector<int>& itemIds) {
    int bonus = 0;
    for (int id : itemIds) {
        if (id == 20201) bonus += 5;
        else if (id == 20202) bonus += 10;
    }
    return bonus;
}

// Two cards 20201 and one 20202 add 20, giving 30 when no row covers the year.
int DataManager::GetYearCard(int year) const {
    int bonus = CardLimitBonus(TableCardIds());
    const YearEntity* row = FindYearRow(year);
    return bonus + (row ? row->card : 10);
}

std::string DataManager::GetTypeSpriteName(int type) {
    switch (type) {
        case 2:
        case 302:
        case 401: return "card2";
        case 10:
        case 11:
        case 201: return "card4";
        case 301: return "card3";
        case 303: return "card8";
        case 501: return "card9";
        case 601: return "card7";
        default: return "card1";
    }
}
