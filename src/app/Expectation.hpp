#pragma once
// A checked statement about a dump: `PATH OP VALUE`, the assertion lines of scenario scripts.
//
// PATH: a JSON pointer (/user/good3, /cards/0/hp) or a query: dot-separated names with [N] for an
// index, [name] for a member whose name holds dots (texts[GameView.yearText]) or [field=value] for
// the first element whose field holds value (cards[id=101].hp); a leading
// # gives the size of what the path names (#cards[id=101] counts the matching elements).
// OP: == != < <= > >= contains near (near takes VALUE and a tolerance: `/time near 2 0.02`).
// VALUE: a JSON literal (12, 1.5, "text", true, null) or a bare word taken as a string.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Expectation {
public:
    /// false with the reason in error when the text is not a well-formed expectation.
    static bool Parse(const std::string& text, Expectation& out, std::string& error);
    /// true when the dump satisfies it; else the reason (with the actual value) in why.
    bool Check(const nlohmann::json& dump, std::string& why) const;

    /// What PATH names in the dump (a count for #PATH); nullopt when it names nothing.
    static std::optional<nlohmann::json> Resolve(const nlohmann::json& dump, const std::string& path);

    std::string path, op;
    nlohmann::json value;
    double tolerance = 0;
};
