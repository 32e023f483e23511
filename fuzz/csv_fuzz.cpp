// The table reader, fed any text as one of the twelve tables among the real other eleven: the CSV
// reader, the typed columns and the cross-checks must report faults, never crash or hang.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/CsvReader.hpp"
#include "data/DataChecker.hpp"
#include "data/DataTables.hpp"
#include "data/TableLoader.hpp"
#include "platform/Log.hpp"

#ifndef LINGKA_SOURCE_ASSETS
#define LINGKA_SOURCE_ASSETS "assets"
#endif

namespace {
struct Base {
    DataTables tables;
    TablePositions positions;
};

const Base& Real() {
    static const Base* base = [] {
        auto* b = new Base();
        lk::SetLogToStderr(false);  // the fuzzer's own output stays readable
        std::vector<std::string> errors;
        const char* dir = std::getenv("LINGKA_FUZZ_TABLES");
        if (!b->tables.LoadTables(dir ? dir : LINGKA_SOURCE_ASSETS "/data", errors, &b->positions)) std::abort();
        return b;
    }();
    return *base;
}

template <class Row>
bool Replace(const std::string& text, const char* name, std::vector<Row>& rows, TablePositions& pos,
             std::vector<std::string>& errors) {
    rows.clear();
    return TableLoader::ParseText(text, std::string(name) + ".csv", rows, pos[name], errors);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the table the rest stands in for.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> errors;
    std::vector<CsvRecord> records;
    bool csvOk = CsvReader::Parse(text, "fuzz.csv", records, errors);
    if (!csvOk && errors.empty()) __builtin_trap();  // a refusal always says why

    DataTables t = Real().tables;
    TablePositions pos = Real().positions;
    errors.clear();
    bool ok = false;
    switch (data[0] % 12) {
        case 0: ok = Replace(text, "Bag", t.D_bag.Sheet1, pos, errors); break;
        case 1: ok = Replace(text, "BagPrice", t.D_bagPrice.Sheet1, pos, errors); break;
        case 2: ok = Replace(text, "Compose", t.D_compose.Sheet1, pos, errors); break;
        case 3: ok = Replace(text, "Item", t.D_item.Sheet1, pos, errors); break;
        case 4: ok = Replace(text, "Year", t.D_year.Sheet1, pos, errors); break;
        case 5: ok = Replace(text, "Compose3", t.D_compose3.Sheet1, pos, errors); break;
        case 6: ok = Replace(text, "Compose2", t.D_compose2.Sheet1, pos, errors); break;
        case 7: ok = Replace(text, "Compose1", t.D_compose1.Sheet1, pos, errors); break;
        case 8: ok = Replace(text, "ItemType", t.D_itemType.Sheet1, pos, errors); break;
        case 9: ok = Replace(text, "Output", t.D_output.Sheet1, pos, errors); break;
        case 10: ok = Replace(text, "Task", t.D_task.Sheet1, pos, errors); break;
        default: ok = Replace(text, "Fight", t.D_fight.Sheet1, pos, errors); break;
    }
    if (!ok) {
        if (errors.empty()) __builtin_trap();
        return 0;
    }
    t.BuildDictionaries();
    bool checked = DataChecker::Check(t, pos, errors);
    if (!checked && errors.empty()) __builtin_trap();
    return 0;
}
