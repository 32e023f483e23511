/*
 * Turns a CSV table into typed rows, driven by a per-class column list. Load reads the whole file
 * and hands its text to ParseText, which has CsvReader split it into records, checks the header
 * against Columns<Row>() and then converts each record through the member pointers in that list.
 * Rows and their source positions are filled side by side, so later cross-reference messages can
 * point back at a cell. Faults are collected in the caller's errors list rather than thrown, and a
 * false return means the rows may be incomplete.
 */
#include "data/TableLoader.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

#include "data/BagEntity.hpp"
#include "data/BagPriceEntity.hpp"
#include "data/Compose1Entity.hpp"
#include "data/Compose2Entity.hpp"
#include "data/Compose3Entity.hpp"
#include "data/ComposeEntity.hpp"
#include "data/CsvReader.hpp"
#include "data/FightEntity.hpp"
#include "data/ItemEntity.hpp"
#include "data/ItemTypeEntity.hpp"
#include "data/OutputEntity.hpp"
#include "data/TaskEntity.hpp"
#include "data/YearEntity.hpp"

// Outside the sheet this gives 0:0 instead of reading past the end. A -1 from ColumnIndex becomes
// a huge size_t and lands here too.
FieldPos SheetPositions::At(size_t row, size_t column) const {
    if (row < rows.size() && column < rows[row].size()) return rows[row][column];
    return {};
}

std::string SheetPositions::Where(size_t row, size_t column) const {
    FieldPos p = At(row, column);
    return CsvReader::Where(file, p.line, p.column);
}

// The digit loop refuses what is not plainly an integer: "+5", " 5", "1.0" and a lone "-" all
// fail. It leaves the range to from_chars, so with a 32-bit int "2147483647" passes and
// "2147483648" fails. Leading zeros are accepted, "007" giving 7. On failure out keeps its old
// value.
bool TableLoader::ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Gives one piece more than there are bars, and keeps empty pieces so that positions stay
// meaningful: "a||b" gives "a", "", "b". For "1|" the second round starts at 2, the text's length,
// where substr still works and yields "".
std::vector<std::string> TableLoader::SplitBars(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

// An empty dir leaves the file name relative, and a trailing slash is not doubled: "data/" and
// "data" both give "data/Bag.csv" for "Bag.csv".
std::string TableLoader::JoinPath(const std::string& dir, const std::string& file) {
    if (dir.empty()) return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

template <class Row>
bool TableLoader::ParseText(const std::string& text, const std::string& file, std::vector<Row>& rows,
                            SheetPositions& pos, std::vector<std::string>& errors) {
    // Both outputs are cleared before anything can fail, so a reload that stops early never leaves
    // rows of the previous text behind.
    rows.clear();
    pos.file = file;
    pos.rows.clear();
    std::vector<CsvRecord> recs;
    if (!CsvReader::Parse(text, file, recs, errors)) return false;
    const auto& cols = Columns<Row>();
    if (recs.empty()) {
        errors.push_back(CsvReader::Where(file, 1, 1) + ": missing header row");
        return false;
    }
    const CsvRecord& head = recs[0];
    bool ok = true;
    // Runs to the longer of the two lists, so missing and surplus columns are both met. The first
    // difference ends the parse, because every later cell would be read into the wrong member.
    // With columns ID and name, the header "ID" stops at c = 1 and is reported at its last field,
    // as the missing one has no position.
    for (size_t c = 0; c < cols.size() || c < head.fields.size(); ++c) {
        if (c >= head.fields.size()) {
            const CsvField& last = head.fields.back();
            errors.push_back(CsvReader::Where(file, last.line, last.column) + ": header lacks column '" +
                             cols[c].name + "'");
            return false;
        }
        const CsvField& f = head.fields[c];
        if (c >= cols.size()) {
            errors.push_back(CsvReader::Where(file, f.line, f.column) + ": unexpected column '" + f.text + "'");
            return false;
        }
        if (f.text != cols[c].name) {
            errors.push_back(CsvReader::Where(file, f.line, f.column) + ": expected column '" + cols[c].name +
                             "', found '" + f.text + "'");
            return false;
        }
    }
    // From here a fault only drops its own record and the loop goes on, so one run reports the
    // faults of the whole table. Good rows are still delivered when the result is false.
    for (size_t r = 1; r < recs.size(); ++r) {
        const CsvRecord& rec = recs[r];
        if (rec.fields.size() != cols.size()) {
            // Point at the first surplus field, or at the start of a short row.
            bool surplus = rec.fields.size() > cols.size();
            const CsvField& at = surplus ? rec.fields[cols.size()] : rec.fields.front();
            errors.push_back(CsvReader::Where(file, at.line, at.column) +
                             ": expected " + std::to_string(cols.size()) + " fields, found " +
                             std::to_string(rec.fields.size()));
            ok = false;
            continue;
        }
        Row row{};
        std::vector<FieldPos> fp;
        // A bad cell does not end its row either: the remaining cells are still checked and
        // reported before the row is dropped.
        bool rowOk = true;
        for (size_t c = 0; c < cols.size(); ++c) {
            const CsvField& f = rec.fields[c];
            fp.push_back({f.line, f.column});
            // The member's type in the column list picks the conversion. The variant holds a
            // pointer to member, so ip is a pointer to that, and row.**ip first dereferences ip
            // and then selects the member in row.
            if (auto* ip = std::get_if<int Row::*>(&cols[c].field)) {
                if (!ParseInt(f.text, row.**ip)) {
                    errors.push_back(CsvReader::Where(file, f.line, f.column) + ": column '" + cols[c].name +
                                     "' expects an integer, found '" + f.text + "'");
                    rowOk = false;
                }
            } else {
                row.*std::get<std::string Row::*>(cols[c].field) = f.text;
            }
        }
        if (!rowOk) {
            ok = false;
            continue;
        }
        // The two lists grow together, so pos.rows[i] describes rows[i]. Dropped records leave no
        // gap: if the second of three data records is bad, rows[1] is the third, which is why
        // positions are stored and not worked out from the index.
        rows.push_back(std::move(row));
        pos.rows.push_back(std::move(fp));
    }
    return ok;
}

template <class Row>
bool TableLoader::Load(const std::string& dir, const std::string& name, std::vector<Row>& rows,
                       SheetPositions& pos, std::vector<std::string>& errors) {
    std::string file = JoinPath(dir, name + ".csv");
    // Binary mode passes the bytes on as they are, so line ends are not translated before
    // CsvReader counts lines and columns.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The same reset as in ParseText, which is not reached on this path.
        rows.clear();
        pos.file = file;
        pos.rows.clear();
        errors.push_back(CsvReader::Where(file, 1, 1) + ": cannot read the table");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseText(ss.str(), file, rows, pos, errors);
}

// The columns of every row class, in declared order (the header of its CSV file).
template <>
const std::vector<ColumnDef<ItemEntity>>& Columns<ItemEntity>() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // An entry's place is its CSV column, so moving one changes the header that files must have.
    // Only int and std::string members fit the variant; another type does not compile.
    static const std::vector<ColumnDef<ItemEntity>> cols = {
        {"ID", &ItemEntity::ID},
        {"type", &ItemEntity::type},
        {"name", &ItemEntity::name},
        {"des", &ItemEntity::des},
        {"res", &ItemEntity::res},
        {"quality", &ItemEntity::quality},
        {"value1", &ItemEntity::value1},
        {"value2", &ItemEntity::value2},
    };
    return cols;
}

// The shortest list: the header must be exactly type, downType, and a record with one or three
// fields is refused.
template <>
const std::vector<ColumnDef<ItemTypeEntity>>& Columns<ItemTypeEntity>() {
    static const std::vector<ColumnDef<ItemTypeEntity>> cols = {
        {"type", &ItemTypeEntity::type},
        {"downType", &ItemTypeEntity::downType},
    };
    return cols;
}

// BagIcon reads type to choose the pool of cards and times for how many it deals.
template <>
const std::vector<ColumnDef<BagPriceEntity>>& Columns<BagPriceEntity>() {
    static const std::vector<ColumnDef<BagPriceEntity>> cols = {
        {"ID", &BagPriceEntity::ID},
        {"name", &BagPriceEntity::name},
        {"res", &BagPriceEntity::res},
        {"price", &BagPriceEntity::price},
        {"type", &BagPriceEntity::type},
        {"times", &BagPriceEntity::times},
    };
    return cols;
}

// In BagIcon, type and stage decide which rows a pack may draw and weight how likely each is.
template <>
const std::vector<ColumnDef<BagEntity>>& Columns<BagEntity>() {
    static const std::vector<ColumnDef<BagEntity>> cols = {
        {"ID", &BagEntity::ID},
        {"type", &BagEntity::type},
        {"itemID", &BagEntity::itemID},
        {"itemName", &BagEntity::itemName},
        {"weight", &BagEntity::weight},
        {"stage", &BagEntity::stage},
    };
    return cols;
}

// After four leading columns come five pairs, so material n sits at index 2 + 2n and its value
// right after it: material3 is 8, value3 is 9.
template <>
const std::vector<ColumnDef<ComposeEntity>>& Columns<ComposeEntity>() {
    static const std::vector<ColumnDef<ComposeEntity>> cols = {
        {"ID", &ComposeEntity::ID},
        {"type", &ComposeEntity::type},
        {"itemName", &ComposeEntity::itemName},
        {"time", &ComposeEntity::time},
        {"material1", &ComposeEntity::material1},
        {"value1", &ComposeEntity::value1},
        {"material2", &ComposeEntity::material2},
        {"value2", &ComposeEntity::value2},
        {"material3", &ComposeEntity::material3},
        {"value3", &ComposeEntity::value3},
        {"material4", &ComposeEntity::material4},
        {"value4", &ComposeEntity::value4},
        {"material5", &ComposeEntity::material5},
        {"value5", &ComposeEntity::value5},
    };
    return cols;
}

template <>
const std::vector<ColumnDef<Compose1Entity>>& Columns<Compose1Entity>() {
    static const std::vector<ColumnDef<Compose1Entity>> cols = {
        {"ID", &Compose1Entity::ID},
        {"type", &Compose1Entity::type},
        {"unlock", &Compose1Entity::unlock},
        {"show", &Compose1Entity::show},
        {"time", &Compose1Entity::time},
        {"compose_getID", &Compose1Entity::compose_getID},
        {"compose_data", &Compose1Entity::compose_data},
        {"compose_human", &Compose1Entity::compose_human},
    };
    return cols;
}

// Names are compared letter by letter, so the file's header must spell needisDestory just as it
// stands here.
template <>
const std::vector<ColumnDef<Compose2Entity>>& Columns<Compose2Entity>() {
    static const std::vector<ColumnDef<Compose2Entity>> cols = {
        {"ID", &Compose2Entity::ID},
        {"type", &Compose2Entity::type},
        {"unlock", &Compose2Entity::unlock},
        {"show", &Compose2Entity::show},
        {"time", &Compose2Entity::time},
        {"specialway_getID", &Compose2Entity::specialway_getID},
        {"needspecial", &Compose2Entity::needspecial},
        {"needIDS", &Compose2Entity::needIDS},
        {"needisDestory", &Compose2Entity::needisDestory},
        {"needhuman", &Compose2Entity::needhuman},
    };
    return cols;
}

// Starts like the Compose1 list, but attribute and num come before time, which moves time from
// index 4 to 6. The two files cannot stand in for each other.
template <>
const std::vector<ColumnDef<Compose3Entity>>& Columns<Compose3Entity>() {
    static const std::vector<ColumnDef<Compose3Entity>> cols = {
        {"ID", &Compose3Entity::ID},
        {"type", &Compose3Entity::type},
        {"unlock", &Compose3Entity::unlock},
        {"show", &Compose3Entity::show},
        {"attribute", &Compose3Entity::attribute},
        {"num", &Compose3Entity::num},
        {"time", &Compose3Entity::time},
        {"compose_data", &Compose3Entity::compose_data},
        {"compose_human", &Compose3Entity::compose_human},
    };
    return cols;
}

// Six pairs follow three leading columns: item n is at index 1 + 2n, so item6 is 13 and weight6 is
// 14.
template <>
const std::vector<ColumnDef<OutputEntity>>& Columns<OutputEntity>() {
    static const std::vector<ColumnDef<OutputEntity>> cols = {
        {"ID", &OutputEntity::ID},
        {"time", &OutputEntity::time},
        {"times", &OutputEntity::times},
        {"item1", &OutputEntity::item1},
        {"weight1", &OutputEntity::weight1},
        {"item2", &OutputEntity::item2},
        {"weight2", &OutputEntity::weight2},
        {"item3", &OutputEntity::item3},
        {"weight3", &OutputEntity::weight3},
        {"item4", &OutputEntity::item4},
        {"weight4", &OutputEntity::weight4},
        {"item5", &OutputEntity::item5},
        {"weight5", &OutputEntity::weight5},
        {"item6", &OutputEntity::item6},
        {"weight6", &OutputEntity::weight6},
    };
    return cols;
}

// dropID n is at index 2n - 1 with its probability next to it, for n from 1 to 3.
template <>
const std::vector<ColumnDef<FightEntity>>& Columns<FightEntity>() {
    static const std::vector<ColumnDef<FightEntity>> cols = {
        {"ID", &FightEntity::ID},
        {"dropID1", &FightEntity::dropID1},
        {"probability1", &FightEntity::probability1},
        {"dropID2", &FightEntity::dropID2},
        {"probability2", &FightEntity::probability2},
        {"dropID3", &FightEntity::dropID3},
        {"probability3", &FightEntity::probability3},
    };
    return cols;
}

template <>
const std::vector<ColumnDef<TaskEntity>>& Columns<TaskEntity>() {
    static const std::vector<ColumnDef<TaskEntity>> cols = {
        {"ID", &TaskEntity::ID},
        {"taskDes", &TaskEntity::taskDes},
        {"reward", &TaskEntity::reward},
    };
    return cols;
}

// The year column holds a range as text, such as "1;5". It is stored whole, and nothing here
// checks its form.
template <>
const std::vector<ColumnDef<YearEntity>>& Columns<YearEntity>() {
    static const std::vector<ColumnDef<YearEntity>> cols = {
        {"ID", &YearEntity::ID},
        {"year", &YearEntity::year},
        {"time", &YearEntity::time},
        {"card", &YearEntity::card},
        {"satiety", &YearEntity::satiety},
        {"tradingRowTimes", &YearEntity::tradingRowTimes},
        {"godTimes", &YearEntity::godTimes},
    };
    return cols;
}

// The template bodies live in this source file, so other units can link only against the row
// classes instantiated below. A new table needs both a Columns specialization and a line here. The
// lines must come after the specializations, since instantiating ParseText uses Columns<Row>.
#define LK_TABLE_ROW(Row)                                                                            \
    template bool TableLoader::ParseText<Row>(const std::string&, const std::string&, std::vector<Row>&, \
                                              SheetPositions&, std::vector<std::string>&);           \
    template bool TableLoader::Load<Row>(const std::string&, const std::string&, std::vector<Row>&,  \
                                         SheetPositions&, std::vector<std::string>&);
LK_TABLE_ROW(ItemEntity)
LK_TABLE_ROW(ItemTypeEntity)
LK_TABLE_ROW(BagPriceEntity)
LK_TABLE_ROW(BagEntity)
LK_TABLE_ROW(ComposeEntity)
LK_TABLE_ROW(Compose1Entity)
LK_TABLE_ROW(Compose2Entity)
LK_TABLE_ROW(Compose3Entity)
LK_TABLE_ROW(OutputEntity)
LK_TABLE_ROW(FightEntity)
LK_TABLE_ROW(TaskEntity)
LK_TABLE_ROW(YearEntity)
#undef LK_TABLE_ROW
