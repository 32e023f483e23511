/*
 * Cuts a table's text into records and fields in one forward pass, counting lines and characters
 * so that each field remembers where it starts. Parse empties the caller's records first but only
 * appends to the errors. It stops at the first fault, leaving the records finished before it in
 * out. Where gives positions one text form, which DataChecker also uses for faults at a file's
 * head.
 */
#include "data/CsvReader.hpp"

std::string CsvReader::Where(const std::string& file, int line, int column) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

bool CsvReader::Parse(const std::string& text, const std::string& file, std::vector<CsvRecord>& out,
                      std::vector<std::string>& errors) {
    out.clear();
    size_t i = 0, n = text.size();
    // Skipped without advance, so the first real character is still column 1.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    int line = 1, col = 1;
    auto advance = [&](unsigned char c) {
        if (c == '\n') {
            ++line;
            col = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++col;  // count characters, not continuation bytes
        }
    };
    auto fail = [&](int l, int c, const std::string& msg) {
        errors.push_back(Where(file, l, c) + ": " + msg);
        return false;
    };

    CsvRecord rec;
    rec.line = line;
    // Each pass reads one field. Empty text still makes a record with one empty field, which the
    // trimming at the end removes.
    while (true) {
        CsvField f;
        f.line = line;
        f.column = col;
        if (i < n && text[i] == '"') {
            int ql = line, qc = col;
            advance(text[i++]);
            bool closed = false;
            while (i < n) {
                char c = text[i];
                if (c == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        // A doubled quote stands for one: "a""b" in quotes-within-quotes form
                        // reads as a"b, but both characters count towards the column.
                        f.text += '"';
                        advance(text[i++]);
                        advance(text[i++]);
                        continue;
                    }
                    advance(text[i++]);
                    closed = true;
                    break;
                }
                if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
                    ++i;  // CRLF inside quotes reads as LF
                    continue;
                }
                f.text += c;
                advance(static_cast<unsigned char>(text[i++]));
            }
            if (!closed) return fail(ql, qc, "quoted field is not closed");
            if (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n'))
                return fail(line, col, "unexpected text after a closing quote");
        } else {
            while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                if (text[i] == '"') return fail(line, col, "quote inside an unquoted field");
                f.text += text[i];
                advance(static_cast<unsigned char>(text[i++]));
            }
            if (i < n && text[i] == '\r' && !(i + 1 < n && text[i + 1] == '\n'))
                return fail(line, col, "stray carriage return");
        }
        rec.fields.push_back(std::move(f));
        // Tested only after the field is stored, so text ending in "a," gives two fields, the
        // second empty.
        if (i >= n) {
            out.push_back(std::move(rec));
            break;
        }
        if (text[i] == ',') {
            advance(text[i++]);
            continue;
        }
        // Both branches above reject a carriage return without a line feed, so the next character
        // is the line feed.
        if (text[i] == '\r') ++i;
        advance(text[i++]);  // '\n'
        out.push_back(std::move(rec));
        // The old record was moved from; the new one takes its line number after the line feed was
        // counted.
        rec = CsvRecord{};
        rec.line = line;
        if (i >= n) break;
    }
    // Trailing empty lines are not records.
    while (!out.empty() && out.back().fields.size() == 1 && out.back().fields[0].text.empty())
        out.pop_back();
    return true;
}
