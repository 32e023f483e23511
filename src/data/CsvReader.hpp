#pragma once
// Strict RFC 4180 reader for the data tables. Written by hand so every fault names file:line:column.
#include <string>
#include <vector>

struct CsvField {
    std::string text;
    int line = 0;    ///< 1-based line where the field starts
    int column = 0;  ///< 1-based character (not byte) column where the field starts
};

struct CsvRecord {
    std::vector<CsvField> fields;
    int line = 0;
};

class CsvReader {
public:
    /// Splits text (UTF-8, leading BOM allowed, CRLF or LF) into records. Empty lines at the end are
    /// ignored. On a fault appends "file:line:column: message" to errors and returns false.
    static bool Parse(const std::string& text, const std::string& file, std::vector<CsvRecord>& out,
                      std::vector<std::string>& errors);
    static std::string Where(const std::string& file, int line, int column);
};
