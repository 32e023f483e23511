/*
 * Parses assertion lines and tests them against a JSON dump. Parse splits the text into path,
 * operator and value; Check later resolves the path, compares what it finds and writes a reason on
 * failure. Resolve takes one of two routes: a path starting with / is a JSON pointer, anything
 * else becomes a list of steps from ParseQuery that Walk applies in turn. A path that leads
 * nowhere comes back as nullopt, which Check turns into a failure or, for !=, a pass.
 */
#include "app/Expectation.hpp"

#include <cmath>
#include <sstream>

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Parsing runs without exceptions, and text that is not valid JSON becomes a string: 12 gives a
// number, "12" in quotes a string, and a bare Bob the string Bob.
nlohmann::json ParseValue(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return nlohmann::json(text);
    return j;
}

// For Index, name keeps the digits when they followed a dot and is empty when they stood in
// brackets; Walk uses it to look up an object member.
struct Step {
    enum Kind { Name, Index, Select } kind;
    std::string name;  // Name, or the field of Select
    size_t index = 0;
    nlohmann::json value;  // Select
};

// Dots only separate, so a leading or doubled dot adds no step. cards[id=101].hp becomes Name
// cards, Select id with 101, Name hp. An unclosed bracket, empty brackets or a query without steps
// returns false.
bool ParseQuery(const std::string& q, std::vector<Step>& steps) {
    size_t i = 0;
    while (i < q.size()) {
        if (q[i] == '.') {
            ++i;
            continue;
        }
        if (q[i] == '[') {
            size_t close = q.find(']', i);
            if (close == std::string::npos) return false;
            std::string inner = q.substr(i + 1, close - i - 1);
            i = close + 1;
            // The first = splits, so [a=b=c] selects field a with the value b=c.
            if (auto eq = inner.find('='); eq != std::string::npos) {
                steps.push_back({Step::Select, Trim(inner.substr(0, eq)), 0, ParseValue(Trim(inner.substr(eq + 1)))});
            } else {
                if (inner.empty()) return false;
                if (inner.find_first_not_of("0123456789") == std::string::npos) {
                    steps.push_back({Step::Index, "", std::stoul(inner), {}});
                } else {
                    // [name] or ["name"]: a member whose name holds dots (texts[GameView.yearText]).
                    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"')
                        inner = inner.substr(1, inner.size() - 2);
                    steps.push_back({Step::Name, inner, 0, {}});
                }
            }
            continue;
        }
        size_t end = q.find_first_of(".[", i);
        std::string name = q.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? q.size() : end;
        // A bare number after a dot indexes an array (cards.0.hp).
        bool digits = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
        if (digits)
            steps.push_back({Step::Index, name, std::stoul(name), {}});
        else
            steps.push_back({Step::Name, name, 0, {}});
    }
    return !steps.empty();
}

bool Matches(const nlohmann::json& element, const Step& s) {
    // operator[] on a const object requires the key to exist, so this test must come before the
    // lookup.
    if (!element.is_object() || !element.contains(s.name)) return false;
    const auto& v = element[s.name];
    if (v == s.value) return true;
    // A bare word in a selector may stand for a number or bool the dump holds as text, and back.
    if (s.value.is_string() && !v.is_string()) return v.dump() == s.value.get<std::string>();
    return false;
}

std::optional<nlohmann::json> Walk(const nlohmann::json& root, const std::vector<Step>& steps, bool size) {
    nlohmann::json cur = root;
    bool selected = false;  // cur holds the matches of a selector
    for (const auto& s : steps) {
        // Successive selectors narrow the same array: cards[type=1][enemy=true] stays a list of
        // matches until a later step or the end of the walk takes the first.
        if (s.kind == Step::Select) {
            if (!cur.is_array()) return std::nullopt;
            nlohmann::json out = nlohmann::json::array();
            for (const auto& e : cur)
                if (Matches(e, s)) out.push_back(e);
            cur = std::move(out);
            selected = true;
            continue;
        }
        if (selected) {
            if (cur.empty()) return std::nullopt;
            // The element lives inside cur, so it is copied out before cur is replaced; the steps
            // below do the same.
            nlohmann::json first = cur[0];
            cur = std::move(first);
            selected = false;
        }
        if (s.kind == Step::Index) {
            if (cur.is_array()) {
                if (s.index >= cur.size()) return std::nullopt;
                nlohmann::json next = cur[s.index];
                cur = std::move(next);
            } else if (cur.is_object() && cur.contains(s.name)) {
                nlohmann::json next = cur[s.name];
                cur = std::move(next);
            } else {
                return std::nullopt;
            }
        } else {
            if (!cur.is_object() || !cur.contains(s.name)) return std::nullopt;
            nlohmann::json next = cur[s.name];
            cur = std::move(next);
        }
    }
    // The size is taken before a selection collapses to its first match: two cards with id 101
    // give 2 for #cards[id=101], and no match gives 0 rather than nullopt. A string, number or
    // bool has no size.
    if (size) {
        if (cur.is_array() || cur.is_object()) return nlohmann::json(cur.size());
        if (cur.is_null()) return nlohmann::json(0);
        return std::nullopt;
    }
    if (selected) {
        if (cur.empty()) return std::nullopt;
        return cur[0];
    }
    return cur;
}

}  // namespace

std::optional<nlohmann::json> Expectation::Resolve(const nlohmann::json& dump, const std::string& rawPath) {
    std::string path = rawPath;
    bool size = !path.empty() && path[0] == '#';
    if (size) path.erase(0, 1);
    if (!path.empty() && path[0] == '/') {
        // The pointer constructor throws on bad syntax, such as a ~ not followed by 0 or 1; that
        // ends as nullopt, just like a missing target.
        try {
            nlohmann::json::json_pointer ptr(path);
            if (!dump.contains(ptr)) return std::nullopt;
            const auto& v = dump.at(ptr);
            if (!size) return v;
            if (v.is_array() || v.is_object()) return nlohmann::json(v.size());
            return std::nullopt;
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
    std::vector<Step> steps;
    if (!ParseQuery(path, steps)) return std::nullopt;
    return Walk(dump, steps, size);
}

// PATH and OP end at whitespace, so a path cannot contain spaces, while the value keeps its inner
// ones. On false, out may be partly filled.
bool Expectation::Parse(const std::string& text, Expectation& out, std::string& error) {
    std::istringstream in(text);
    out = Expectation{};
    if (!(in >> out.path >> out.op)) {
        error = "expect needs PATH OP VALUE";
        return false;
    }
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "near"};
    bool known = false;
    for (auto* o : ops) known = known || out.op == o;
    if (!known) {
        error = "unknown operator '" + out.op + "' (== != < <= > >= contains near)";
        return false;
    }
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);
    if (out.op == "near") {
        std::istringstream nums(rest);
        double v = 0, tol = 0;
        std::string extra;
        // Exactly two numbers must follow: 2 0.02 passes, while 2 alone, 2 0.02 x and 2 -1 are
        // refused.
        if (!(nums >> v >> tol) || (nums >> extra) || tol < 0) {
            error = "near needs a number and a tolerance >= 0";
            return false;
        }
        out.value = v;
        out.tolerance = tol;
        return true;
    }
    if (rest.empty()) {
        error = "expect needs a value after '" + out.op + "'";
        return false;
    }
    std::vector<Step> probe;
    // The steps in probe are thrown away: this only tests the syntax of a plain query, and Check
    // parses the path again through Resolve.
    if (out.path.empty() || (out.path != "#" && out.path[0] != '/' && out.path[0] != '#' && !ParseQuery(out.path, probe))) {
        error = "bad path '" + out.path + "'";
        return false;
    }
    out.value = ParseValue(rest);
    return true;
}

bool Expectation::Check(const nlohmann::json& dump, std::string& why) const {
    auto actual = Resolve(dump, path);
    auto describe = [&](const std::string& what) {
        why = path + " " + op + " " + (op == "near" ? value.dump() + " " + std::to_string(tolerance) : value.dump()) +
              ": " + what;
    };
    if (!actual) {
        // A path that names nothing counts as different from whatever value was given.
        if (op == "!=") return true;
        describe("the path names nothing in the dump");
        return false;
    }
    const nlohmann::json& a = *actual;
    bool ok = false;
    if (op == "==") {
        ok = a == value;
    } else if (op == "!=") {
        ok = a != value;
    } else if (op == "contains") {
        // Types matter here: a bare 12 is a number and is not found inside a text, so searching
        // for those digits takes "12" in quotes. For an object the value is a member name.
        if (a.is_string() && value.is_string())
            ok = a.get<std::string>().find(value.get<std::string>()) != std::string::npos;
        else if (a.is_array())
            for (const auto& e : a) ok = ok || e == value;
        else if (a.is_object() && value.is_string())
            ok = a.contains(value.get<std::string>());
    } else if (op == "near") {
        // The bound is inclusive. With near 2 0.02, an actual 2.015 is off by 0.015 and passes.
        // Parse stores a double for near, so value can be read as one.
        ok = a.is_number() && std::fabs(a.get<double>() - value.get<double>()) <= tolerance;
    } else {
        // Only the sign of cmp counts. Strings compare character by character, so "10" sorts
        // before "9"; a number against a string fails with a reason.
        int cmp = 0;
        if (a.is_number() && value.is_number()) {
            double x = a.get<double>(), y = value.get<double>();
            cmp = x < y ? -1 : (x > y ? 1 : 0);
        } else if (a.is_string() && value.is_string()) {
            cmp = a.get<std::string>().compare(value.get<std::string>());
        } else {
            describe("cannot order " + a.dump());
            return false;
        }
        ok = (op == "<" && cmp < 0) || (op == "<=" && cmp <= 0) || (op == ">" && cmp > 0) || (op == ">=" && cmp >= 0);
    }
    if (!ok) {
        std::string shown = a.dump();
        if (shown.size() > 300) shown = shown.substr(0, 300) + "...";
        describe("actual " + shown);
    }
    return ok;
}
