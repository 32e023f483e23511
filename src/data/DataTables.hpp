#pragma once
// The twelve tables and their dictionaries. The dictionaries point into the tables' rows, so a copy
// rebuilds them against its own rows.
#include <map>
#include <string>
#include <vector>

#include "data/Bag.hpp"
#include "data/BagPrice.hpp"
#include "data/Compose.hpp"
#include "data/Compose1.hpp"
#include "data/Compose2.hpp"
#include "data/Compose3.hpp"
#include "data/Fight.hpp"
#include "data/Item.hpp"
#include "data/ItemType.hpp"
#include "data/Output.hpp"
#include "data/RowDict.hpp"
#include "data/TableLoader.hpp"
#include "data/Task.hpp"
#include "data/Year.hpp"

/// Where each table's fields came from, by table name ("Item", "Year", ...).
using TablePositions = std::map<std::string, SheetPositions>;

class DataTables {
public:
    DataTables() = default;
    DataTables(const DataTables& o);
    DataTables& operator=(const DataTables& o);

    Bag D_bag;
    RowDict<BagEntity> D_bagList;
    Compose D_compose;
    RowDict<ComposeEntity> D_composeList;
    Item D_item;
    RowDict<ItemEntity> D_itemList;
    Year D_year;
    RowDict<YearEntity> D_yearList;
    Output D_output;
    RowDict<OutputEntity> D_outputList;
    BagPrice D_bagPrice;
    RowDict<BagPriceEntity> D_bagPriceList;
    Compose2 D_compose2;
    RowDict<Compose2Entity> D_compose2List;
    Compose3 D_compose3;
    RowDict<Compose3Entity> D_compose3List;
    Compose1 D_compose1;
    RowDict<Compose1Entity> D_compose1List;
    ItemType D_itemType;
    RowDict<ItemTypeEntity> D_itemTypeList;
    Task D_task;
    RowDict<TaskEntity> D_taskList;
    Fight D_fight;
    RowDict<FightEntity> D_fightList;

    /// Reads the twelve <Table>.csv files of dir (syntax and column types only; DataChecker does the
    /// rest) and rebuilds the dictionaries. Faults go to errors as "file:line:column: message".
    bool LoadTables(const std::string& dir, std::vector<std::string>& errors, TablePositions* positions = nullptr);
    /// Fills the dictionaries from the tables, in the fixed table order, each in row order.
    void BuildDictionaries();
    /// Every table and dictionary emptied.
    void ClearTables();
};
