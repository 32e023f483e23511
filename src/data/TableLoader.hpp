#pragma once
// Reads one <Table>.csv into its rows: the header must name the columns exactly, in declared order;
// int columns take decimal integers (optional leading '-'), string columns any text.
#include <string>
#include <variant>
#include <vector>

struct FieldPos {
    int line = 0;
    int column = 0;
};
/// Where each field of each row came from, for messages about cross-references.
struct SheetPositions {
    std::string file;
    std::vector<std::vector<FieldPos>> rows;  ///< [row][column]
    FieldPos At(size_t row, size_t column) const;
    /// "file:line:column"
    std::string Where(size_t row, size_t column) const;
};

template <class Row>
struct ColumnDef {
    const char* name;
    std::variant<int Row::*, std::string Row::*> field;
};

/// The columns of a row class, in declared order.
template <class Row>
const std::vector<ColumnDef<Row>>& Columns();

/// Index of a named column of Row (for messages); -1 when unknown.
template <class Row>
int ColumnIndex(const char* name) {
    const auto& cols = Columns<Row>();
    for (size_t i = 0; i < cols.size(); ++i)
        if (std::string(cols[i].name) == name) return static_cast<int>(i);
    return -1;
}

class TableLoader {
public:
    /// Parses CSV text into rows. Faults go to errors as "file:line:column: message"; false when any.
    template <class Row>
    static bool ParseText(const std::string& text, const std::string& file, std::vector<Row>& rows,
                          SheetPositions& pos, std::vector<std::string>& errors);
    /// Reads dir/<name>.csv; a missing file is a fault too.
    template <class Row>
    static bool Load(const std::string& dir, const std::string& name, std::vector<Row>& rows,
                     SheetPositions& pos, std::vector<std::string>& errors);
    /// Strict decimal integer: optional '-', digits only, within int.
    static bool ParseInt(const std::string& text, int& out);
    /// The pieces of a '|'-separated cell: "1|1|2" gives "1", "1", "2"; "" gives one empty piece.
    static std::vector<std::string> SplitBars(const std::string& text);
    static std::string JoinPath(const std::string& dir, const std::string& file);
};
