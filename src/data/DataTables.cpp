/*
 * Loads, copies and clears the game's tables and keeps their lookup dictionaries in step. Rows
 * live in each table's Sheet1 vector, and the dictionaries hold only pointers to them. Loading,
 * assigning and clearing therefore all end in BuildDictionaries. Code that adds, removes or moves
 * rows must call it too, or lookups will follow dangling pointers.
 */
#include "data/DataTables.hpp"

DataTables::DataTables(const DataTables& o) { *this = o; }

DataTables& DataTables::operator=(const DataTables& o) {
    if (this == &o) return *this;
    D_bag = o.D_bag;
    D_compose = o.D_compose;
    D_item = o.D_item;
    D_year = o.D_year;
    D_output = o.D_output;
    D_bagPrice = o.D_bagPrice;
    D_compose2 = o.D_compose2;
    D_compose3 = o.D_compose3;
    D_compose1 = o.D_compose1;
    D_itemType = o.D_itemType;
    D_task = o.D_task;
    D_fight = o.D_fight;
    // Must follow all the table copies. Copying the dictionaries instead would leave them pointing
    // into o's rows.
    BuildDictionaries();
    return *this;
}

bool DataTables::LoadTables(const std::string& dir, std::vector<std::string>& errors, TablePositions* positions) {
    TablePositions local;
    TablePositions& pos = positions ? *positions : local;
    pos.clear();
    bool ok = true;
    // The &= runs every load even after a failure, so one pass collects the faults of all tables.
    ok &= TableLoader::Load(dir, "Bag", D_bag.Sheet1, pos["Bag"], errors);
    ok &= TableLoader::Load(dir, "BagPrice", D_bagPrice.Sheet1, pos["BagPrice"], errors);
    ok &= TableLoader::Load(dir, "Compose", D_compose.Sheet1, pos["Compose"], errors);
    ok &= TableLoader::Load(dir, "Item", D_item.Sheet1, pos["Item"], errors);
    ok &= TableLoader::Load(dir, "Year", D_year.Sheet1, pos["Year"], errors);
    ok &= TableLoader::Load(dir, "Compose3", D_compose3.Sheet1, pos["Compose3"], errors);
    ok &= TableLoader::Load(dir, "Compose2", D_compose2.Sheet1, pos["Compose2"], errors);
    ok &= TableLoader::Load(dir, "Compose1", D_compose1.Sheet1, pos["Compose1"], errors);
    ok &= TableLoader::Load(dir, "ItemType", D_itemType.Sheet1, pos["ItemType"], errors);
    ok &= TableLoader::Load(dir, "Output", D_output.Sheet1, pos["Output"], errors);
    ok &= TableLoader::Load(dir, "Task", D_task.Sheet1, pos["Task"], errors);
    ok &= TableLoader::Load(dir, "Fight", D_fight.Sheet1, pos["Fight"], errors);
    // Runs after a failed load too, as the row vectors may have changed by then.
    BuildDictionaries();
    return ok;
}

template <class Dict, class Rows, class KeyOf>
static void Fill(Dict& dict, const Rows& rows, KeyOf key) {
    // Add keeps the first entry for a key, so without this Clear old pointers would win over the
    // new rows.
    dict.Clear();
    for (const auto& row : rows) dict.Add(key(row), &row);
}

void DataTables::BuildDictionaries() {
    auto byId = [](const auto& r) { return r.ID; };
    Fill(D_bagList, D_bag.Sheet1, byId);
    Fill(D_bagPriceList, D_bagPrice.Sheet1, byId);
    Fill(D_composeList, D_compose.Sheet1, byId);
    Fill(D_itemList, D_item.Sheet1, byId);
    Fill(D_yearList, D_year.Sheet1, byId);
    Fill(D_compose3List, D_compose3.Sheet1, byId);
    Fill(D_compose2List, D_compose2.Sheet1, byId);
    Fill(D_compose1List, D_compose1.Sheet1, byId);
    // ItemType rows have no ID; their type is the key.
    Fill(D_itemTypeList, D_itemType.Sheet1, [](const ItemTypeEntity& r) { return r.type; });
    Fill(D_outputList, D_output.Sheet1, byId);
    Fill(D_taskList, D_task.Sheet1, byId);
    Fill(D_fightList, D_fight.Sheet1, byId);
}

void DataTables::ClearTables() {
    *this = DataTables{};
}
