/*
 * Goes through the loaded tables and appends one positioned message per broken rule, carrying on
 * after a fault so that one run reports as much as it can. RunDataCheck calls CheckDir, which
 * loads the tables and, only if that succeeded, passes them with their positions to Check. Check
 * runs a Checker, whose passes share the tables, the positions and the error list. The passes look
 * rows up through the keyed lists as well as the raw sheets, so both must be filled beforehand.
 * The tables themselves are never changed here.
 */
#include "data/DataChecker.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "data/CsvReader.hpp"

namespace {

// The IDs the game's own operations name; each must have its row.
const int kFixedItems[] = {10100, 10101, 20201, 20202, 1004, 1005, 201, 207, 20101, 30311, 30312, 30313,
                           30314, 30315, 30316, 30317, 30318, 30319, 30320};
const int kFixedTasks[] = {101, 102, 103, 105, 106, 109};

// Holds references only, so the tables, positions and error list must outlive it. Check builds one
// as a temporary and runs it at once.
class Checker {
public:
    Checker(const DataTables& t, const TablePositions& pos, std::vector<std::string>& errors)
        : t_(t), pos_(pos), errors_(errors) {}

    // No pass uses another's result, so their order decides only the order of the messages.
    void Run() {
        Keys();
        Items();
        Packs();
        Recipes();
        Producers();
        Fights();
        Years();
        Fixed();
    }

private:
    const DataTables& t_;
    const TablePositions& pos_;
    std::vector<std::string>& errors_;

    // A table without positions gets one shared empty sheet, so callers need no null test. It is
    // static because a reference to it is returned.
    const SheetPositions& Sheet(const std::string& table) const {
        static const SheetPositions none;
        auto it = pos_.find(table);
        return it == pos_.end() ? none : it->second;
    }
    template <class Row>
    void Fault(const std::string& table, size_t row, const char* column, const std::string& msg) {
        // A negative index would become a huge number in the cast to size_t below, so it is raised
        // to 0 and the message then points at the first column.
        int c = std::max(0, ColumnIndex<Row>(column));
        errors_.push_back(Sheet(table).Where(row, static_cast<size_t>(c)) + ": " + msg);
    }
    void FaultAtHead(const std::string& table, const std::string& msg) {
        const SheetPositions& s = Sheet(table);
        errors_.push_back(CsvReader::Where(s.file.empty() ? table + ".csv" : s.file, 1, 1) + ": " + msg);
    }
    bool HasItem(int id) const { return t_.D_itemList.ContainsKey(id); }
    static std::string Num(int v) { return std::to_string(v); }
    // True only when writing the number back gives the same text. "007" fails, because 7 is
    // written as "7". On success v holds the number.
    static bool Canonical(const std::string& s, int& v) {
        return TableLoader::ParseInt(s, v) && std::to_string(v) == s;
    }

    template <class Row, class KeyOf>
    void UniqueKeys(const std::string& table, const std::vector<Row>& rows, const char* column, KeyOf key) {
        // Maps each key to the first row that has it. emplace leaves an existing entry alone, so a
        // key on rows 0, 3 and 7 gives two faults, on rows 3 and 7, both naming the line of row 0.
        std::map<int, size_t> seen;
        for (size_t r = 0; r < rows.size(); ++r) {
            auto [it, fresh] = seen.emplace(key(rows[r]), r);
            if (!fresh)
                Fault<Row>(table, r, column,
                           "duplicate " + std::string(column) + " " + Num(key(rows[r])) + " (first on line " +
                               Num(Sheet(table).At(it->second, 0).line) + ")");
        }
    }

    void Keys() {
        // Generic, so one lambda serves the eleven tables keyed by ID; ItemType is keyed by its
        // type and brings its own.
        auto id = [](const auto& r) { return r.ID; };
        UniqueKeys("Bag", t_.D_bag.Sheet1, "ID", id);
        UniqueKeys("BagPrice", t_.D_bagPrice.Sheet1, "ID", id);
        UniqueKeys("Compose", t_.D_compose.Sheet1, "ID", id);
        UniqueKeys("Item", t_.D_item.Sheet1, "ID", id);
        UniqueKeys("Year", t_.D_year.Sheet1, "ID", id);
        UniqueKeys("Compose3", t_.D_compose3.Sheet1, "ID", id);
        UniqueKeys("Compose2", t_.D_compose2.Sheet1, "ID", id);
        UniqueKeys("Compose1", t_.D_compose1.Sheet1, "ID", id);
        UniqueKeys("ItemType", t_.D_itemType.Sheet1, "type", [](const ItemTypeEntity& r) { return r.type; });
        UniqueKeys("Output", t_.D_output.Sheet1, "ID", id);
        UniqueKeys("Task", t_.D_task.Sheet1, "ID", id);
        UniqueKeys("Fight", t_.D_fight.Sheet1, "ID", id);
        // The known-recipe list holds IDs of both tables, so one ID may name only one row.
        const auto& c2 = t_.D_compose2.Sheet1;
        for (size_t r = 0; r < c2.size(); ++r)
            if (t_.D_compose1List.ContainsKey(c2[r].ID))
                Fault<Compose2Entity>("Compose2", r, "ID", "recipe ID " + Num(c2[r].ID) + " is also a Compose1 row");
    }

    void Items() {
        const auto& items = t_.D_item.Sheet1;
        for (size_t r = 0; r < items.size(); ++r) {
            if (!t_.D_itemTypeList.ContainsKey(items[r].type))
                Fault<ItemEntity>("Item", r, "type", "item type " + Num(items[r].type) + " has no ItemType row");
            // The Fight row is found by the item's own ID, so an item of type 601 and its Fight
            // row must carry the same number.
            if (items[r].type == 601 && !t_.D_fightList.ContainsKey(items[r].ID))
                Fault<ItemEntity>("Item", r, "ID", "enemy " + Num(items[r].ID) + " has no Fight row");
        }
        const auto& types = t_.D_itemType.Sheet1;
        for (size_t r = 0; r < types.size(); ++r) {
            const std::string& text = types[r].downType;
            if (text.empty()) continue;  // nothing may lie below
            // Each piece is judged alone: in "101|0101" the first is looked up as a type, while
            // the second is reported for its form and not looked up at all.
            for (const std::string& piece : TableLoader::SplitBars(text)) {
                int v = 0;
                if (!Canonical(piece, v))
                    Fault<ItemTypeEntity>("ItemType", r, "downType",
                                          "downType piece '" + piece + "' is not a plain decimal type code");
                else if (!t_.D_itemTypeList.ContainsKey(v))
                    Fault<ItemTypeEntity>("ItemType", r, "downType", "downType names unknown item type " + piece);
            }
        }
    }

    void Packs() {
        const auto& bags = t_.D_bag.Sheet1;
        for (size_t r = 0; r < bags.size(); ++r)
            if (!HasItem(bags[r].itemID))
                Fault<BagEntity>("Bag", r, "itemID", "unknown item " + Num(bags[r].itemID));
        const auto& prices = t_.D_bagPrice.Sheet1;
        for (size_t r = 0; r < prices.size(); ++r) {
            // A price row needs at least one Bag row of its type with stage 1 or lower. If the
            // kind's rows have only stages 2 and 3, the price row is reported.
            bool any = std::any_of(bags.begin(), bags.end(), [&](const BagEntity& b) {
                return b.type == prices[r].type && b.stage <= 1;
            });
            if (!any)
                Fault<BagPriceEntity>("BagPrice", r, "type",
                                      "pack kind " + Num(prices[r].type) + " has no Bag row drawable at its first purchase");
        }
    }

    // An ID list: "0", or item IDs separated by '|'.
    template <class Row>
    void IdList(const std::string& table, size_t r, const char* column, const std::string& text, int needHuman) {
        // Only the whole text "0" means an empty list. In "0|1004" the 0 is looked up as an item
        // like any other piece.
        if (text == "0") return;
        for (const std::string& piece : TableLoader::SplitBars(text)) {
            int id = 0;
            // The order of the tests matters: the item's row is read in the last one only after
            // HasItem has found it. Each piece gives at most one fault.
            if (!TableLoader::ParseInt(piece, id)) {
                Fault<Row>(table, r, column, "ID list '" + text + "': '" + piece + "' is not an item ID");
            } else if (!HasItem(id)) {
                Fault<Row>(table, r, column, "ID list '" + text + "': unknown item " + piece);
            } else if (needHuman > 0 && id != 10100 && t_.D_itemList[id].type == 101) {
                Fault<Row>(table, r, column,
                           "ID list '" + text + "' names human " + piece + " while the row also needs humans: it never matches");
            }
        }
    }

    // Row needs an int member named time. Years tests its own time instead, so that its message
    // can speak of the year's length.
    template <class Row>
    void PositiveTime(const std::string& table, const std::vector<Row>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].time <= 0) Fault<Row>(table, r, "time", "time must be above 0, found " + Num(rows[r].time));
    }

    // Checks the three recipe tables row by row, then their times, so time faults follow the
    // others. Compose1 and Compose2 rows must yield a known item; a Compose3 row names no result
    // item, so its list and its human count are checked instead.
    void Recipes() {
        const auto& c1 = t_.D_compose1.Sheet1;
        for (size_t r = 0; r < c1.size(); ++r) {
            IdList<Compose1Entity>("Compose1", r, "compose_data", c1[r].compose_data, c1[r].compose_human);
            if (!HasItem(c1[r].compose_getID))
                Fault<Compose1Entity>("Compose1", r, "compose_getID", "unknown item " + Num(c1[r].compose_getID));
        }
        const auto& c2 = t_.D_compose2.Sheet1;
        for (size_t r = 0; r < c2.size(); ++r) {
            IdList<Compose2Entity>("Compose2", r, "needIDS", c2[r].needIDS, c2[r].needhuman);
            if (!HasItem(c2[r].specialway_getID))
                Fault<Compose2Entity>("Compose2", r, "specialway_getID",
                                      "unknown item " + Num(c2[r].specialway_getID));
            // Canonical fills top before the lookup reads it. "01004" is reported for its form
            // even when item 1004 exists, and then gets no second message about an unknown item.
            int top = 0;
            // Compared as text with the top card's ID, so only the plain decimal form can ever match.
            if (!Canonical(c2[r].needspecial, top))
                Fault<Compose2Entity>("Compose2", r, "needspecial",
                                      "needspecial '" + c2[r].needspecial + "' is not a plain decimal item ID");
            else if (!HasItem(top))
                Fault<Compose2Entity>("Compose2", r, "needspecial", "unknown item " + c2[r].needspecial);
        }
        const auto& c3 = t_.D_compose3.Sheet1;
        for (size_t r = 0; r < c3.size(); ++r) {
            IdList<Compose3Entity>("Compose3", r, "compose_data", c3[r].compose_data, c3[r].compose_human);
            // IdList lets 0 humans pass, as the other two tables may ask for none, so the lower
            // bound for boosts is tested here.
            if (c3[r].compose_human < 1)
                Fault<Compose3Entity>("Compose3", r, "compose_human", "a boost recipe needs at least one human");
        }
        PositiveTime("Compose1", c1);
        PositiveTime("Compose2", c2);
        PositiveTime("Compose3", c3);
    }

    // An Output row's ID is itself an item ID, so both the producer and the items it yields are
    // looked up in the Item table.
    void Producers() {
        const auto& out = t_.D_output.Sheet1;
        for (size_t r = 0; r < out.size(); ++r) {
            const OutputEntity& o = out[r];
            if (!HasItem(o.ID)) Fault<OutputEntity>("Output", r, "ID", "unknown producer item " + Num(o.ID));
            // Pairs each item with its column name, so a fault points at the very slot that holds
            // the bad number.
            const std::pair<int, const char*> slots[6] = {{o.item1, "item1"}, {o.item2, "item2"}, {o.item3, "item3"},
                                                          {o.item4, "item4"}, {o.item5, "item5"}, {o.item6, "item6"}};
            bool any = false;
            for (const auto& [item, column] : slots) {
                if (item == 0) continue;
                // Set before the lookup: a row whose only item is unknown is reported for that
                // item and not also as yielding nothing.
                any = true;
                if (!HasItem(item)) Fault<OutputEntity>("Output", r, column, "unknown item " + Num(item));
            }
            if (!any) Fault<OutputEntity>("Output", r, "item1", "producer yields nothing (every item is 0)");
        }
        PositiveTime("Output", out);
    }

    // A Fight row shares its ID with the enemy's item, and each of its three drop slots is checked
    // separately.
    void Fights() {
        const auto& f = t_.D_fight.Sheet1;
        for (size_t r = 0; r < f.size(); ++r) {
            if (!HasItem(f[r].ID)) Fault<FightEntity>("Fight", r, "ID", "unknown enemy item " + Num(f[r].ID));
            const std::pair<int, int> slots[3] = {
                {f[r].dropID1, f[r].probability1}, {f[r].dropID2, f[r].probability2}, {f[r].dropID3, f[r].probability3}};
            const char* names[3] = {"dropID1", "dropID2", "dropID3"};
            for (int k = 0; k < 3; ++k) {
                auto [item, chance] = slots[k];
                // An empty slot (0) with no chance is fine; GetEnemyDrop skips it even on a draw of exactly 0.
                if (item == 0 && chance <= 0) continue;
                // Reached by a filled slot whatever its chance, and by an empty slot with a chance
                // above 0. With item 0 and chance 30, item 0 is looked up and reported unless the
                // Item table has such a row.
                if (!HasItem(item)) Fault<FightEntity>("Fight", r, names[k], "unknown item " + Num(item));
            }
        }
    }

    void Years() {
        const auto& y = t_.D_year.Sheet1;
        for (size_t r = 0; r < y.size(); ++r) {
            const std::string& text = y[r].year;
            size_t semi = text.find(';');
            // The text must hold exactly one semicolon: "1;5" gives from 1 and to 5, and "3;3" is
            // a valid range of one year. The test for a missing semicolon comes first, because the
            // later ones use its position. This is stricter than DataManager::FindYearRow, which
            // ignores a second semicolon and what follows it.
            int from = 0, to = 0;
            if (semi == std::string::npos || text.find(';', semi + 1) != std::string::npos ||
                !TableLoader::ParseInt(text.substr(0, semi), from) || !TableLoader::ParseInt(text.substr(semi + 1), to))
                Fault<YearEntity>("Year", r, "year", "year range '" + text + "' is not two numbers 'from;to'");
            else if (from > to)
                Fault<YearEntity>("Year", r, "year", "year range '" + text + "' runs backwards");
            if (y[r].time <= 0) Fault<YearEntity>("Year", r, "time", "year length must be above 0, found " + Num(y[r].time));
            // The visitor periods are tested on row 101 alone; other rows may hold 0 there. A
            // period of 0 would mean a division by zero.
            if (y[r].ID == 101) {
                // Visitors come every this many years: the period divides the year number.
                if (y[r].tradingRowTimes <= 0)
                    Fault<YearEntity>("Year", r, "tradingRowTimes", "visitor period must be above 0, found " + Num(y[r].tradingRowTimes));
                if (y[r].godTimes <= 0)
                    Fault<YearEntity>("Year", r, "godTimes", "visitor period must be above 0, found " + Num(y[r].godTimes));
            }
        }
    }

    // Checks the rows that code asks for by number. A missing row has no line of its own, so these
    // faults go to the head of the table's file.
    void Fixed() {
        for (int id : kFixedItems)
            if (!HasItem(id)) FaultAtHead("Item", "the game needs item " + Num(id));
        // A missing item 10100 was already reported by the loop above, so Find's null result is
        // passed over here.
        if (const ItemEntity* h = t_.D_itemList.Find(10100); h && h->type != 101)
            FaultAtHead("Item", "item 10100 must be a human (type 101)");
        if (!t_.D_yearList.ContainsKey(101)) FaultAtHead("Year", "the game needs year row 101");
        for (int id : {101, 102, 103})
            if (!t_.D_bagList.ContainsKey(id)) FaultAtHead("Bag", "the game needs pack row " + Num(id));
        // Looks at the type only when both the pack row and its item exist. The loop above reports
        // a missing row and Packs an unknown item, so neither is reported twice.
        if (const BagEntity* b = t_.D_bagList.Find(101); b && HasItem(b->itemID) && t_.D_itemList[b->itemID].type != 101)
            FaultAtHead("Bag", "pack row 101 must deal a human (it is added to kind-1 packs)");
        if (!t_.D_bagPriceList.ContainsKey(101)) FaultAtHead("BagPrice", "the game needs pack 101");
        for (int id : {1001, 1002})
            if (!t_.D_outputList.ContainsKey(id)) FaultAtHead("Output", "the game needs producer row " + Num(id));
        if (!t_.D_compose2List.ContainsKey(3001)) FaultAtHead("Compose2", "the game needs special recipe 3001");
        // Either table will do; the fault is filed under Compose1 only when both lack the recipe.
        if (!t_.D_compose1List.ContainsKey(301) && !t_.D_compose2List.ContainsKey(301))
            FaultAtHead("Compose1", "the game needs recipe 301 (in Compose1 or Compose2)");
        for (int id : kFixedTasks)
            if (!t_.D_taskList.ContainsKey(id)) FaultAtHead("Task", "the game needs task " + Num(id));
    }
};

}  // namespace

bool DataChecker::Check(const DataTables& t, const TablePositions& pos, std::vector<std::string>& errors) {
    // Success means that the list did not grow, so messages the caller already had in it do not
    // count as faults.
    size_t before = errors.size();
    Checker(t, pos, errors).Run();
    return errors.size() == before;
}

bool DataChecker::CheckDir(const std::string& dir, std::vector<std::string>& errors, DataTables* out) {
    DataTables local;
    // With out given, the tables are loaded straight into the caller's object, which therefore
    // also holds whatever was read when the result is false.
    DataTables& t = out ? *out : local;
    // Needed only to place the messages, so the positions are dropped when the check ends.
    TablePositions pos;
    bool ok = t.LoadTables(dir, errors, &pos);
    // Cross-references are only meaningful once every table has read cleanly.
    if (ok) ok = Check(t, pos, errors);
    return ok;
}

std::string DataChecker::Summary(const DataTables& t) {
    size_t rows = t.D_bag.Sheet1.size() + t.D_bagPrice.Sheet1.size() + t.D_compose.Sheet1.size() +
                  t.D_item.Sheet1.size() + t.D_year.Sheet1.size() + t.D_compose3.Sheet1.size() +
                  t.D_compose2.Sheet1.size() + t.D_compose1.Sheet1.size() + t.D_itemType.Sheet1.size() +
                  t.D_output.Sheet1.size() + t.D_task.Sheet1.size() + t.D_fight.Sheet1.size();
    // The recipe figure adds Compose1, Compose2 and Compose3. Rows of Compose count in the total
    // only.
    return "data OK: 12 tables, " + std::to_string(rows) + " rows (" + std::to_string(t.D_item.Sheet1.size()) +
           " items, " + std::to_string(t.D_compose1.Sheet1.size() + t.D_compose2.Sheet1.size() +
                                       t.D_compose3.Sheet1.size()) +
           " recipes, " + std::to_string(t.D_task.Sheet1.size()) + " tasks)";
}

// The result suits a process exit status. Faults take the place of the summary, one per line, and
// go to the same stream.
int RunDataCheck(const std::string& dir, std::ostream& out) {
    std::vector<std::string> errors;
    DataTables t;
    if (!DataChecker::CheckDir(dir, errors, &t)) {
        for (const auto& e : errors) out << e << "\n";
        return 1;
    }
    out << DataChecker::Summary(t) << "\n";
    return 0;
}
