#include "data/SaveText.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Json.hpp"
#include "platform/Log.hpp"

using nlohmann::json;

namespace {

void Member(std::string& out, const char* name, bool& first) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += name;
    out += "\":";
}

std::string IntList(const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(v[i]);
    }
    return s + "]";
}

// Depth of brackets outside strings; the parser is only given text within the limit.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The parsed object sorts its keys; the counters keep the order they have in the text.
std::vector<std::string> BagtimesOrder(const std::string& text) {
    std::vector<std::string> keys;
    std::string topKey;
    json::parser_callback_t cb = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key) {
            if (depth == 1) topKey = parsed.get<std::string>();
            else if (depth == 2 && topKey == "bagtimes") keys.push_back(parsed.get<std::string>());
        }
        return true;
    };
    json ignored = json::parse(text, cb, false);
    (void)ignored;
    return keys;
}

bool ParseDoc(const std::string& text, json& doc, std::string& error) {
    if (NestingDepth(text) > SaveText::kMaxDepth) {
        error = "nested deeper than " + std::to_string(SaveText::kMaxDepth);
        return false;
    }
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

// Each reader sets the member when present; a member of the wrong type fails the whole record.
bool GetInt(const json& o, const char* name, int& out, std::string& error) {
    auto it = o.find(name);
    if (it == o.end()) return true;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            auto u = it->get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(u);
                return true;
            }
        } else {
            auto v = it->get<int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(v);
                return true;
            }
        }
        error = std::string("member '") + name + "' is out of range";
        return false;
    }
    error = std::string("member '") + name + "' is not an integer";
    return false;
}

bool GetBool(const json& o, const char* name, bool& out, std::string& error) {
    auto it = o.find(name);
    if (it == o.end()) return true;
    if (!it->is_boolean()) {
        error = std::string("member '") + name + "' is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool GetFloat(const json& o, const char* name, float& out, std::string& error) {
    auto it = o.find(name);
    if (it == o.end()) return true;
    if (!it->is_number()) {
        error = std::string("member '") + name + "' is not a number";
        return false;
    }
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        lk::Log(std::string("save record: position '") + name + "' is not a finite float, set to 0");
        out = 0;
        return true;
    }
    out = static_cast<float>(v);
    return true;
}

bool GetIntList(const json& o, const char* name, std::vector<int>& out, std::string& error) {
    auto it = o.find(name);
    if (it == o.end()) return true;
    if (!it->is_array()) {
        error = std::string("member '") + name + "' is not a list";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        json holder = json::object({{"v", (*it)[i]}});
        int v = 0;
        if (!GetInt(holder, "v", v, error)) {
            error = std::string("member '") + name + "[" + std::to_string(i) + "]' is not an int";
            return false;
        }
        out.push_back(v);
    }
    return true;
}

bool ReadCard(const json& o, BasicEntityInfo& c, std::string& error) {
    if (!o.is_object()) {
        error = "a card record is not an object";
        return false;
    }
    return GetFloat(o, "x", c.x, error) && GetFloat(o, "y", c.y, error) && GetFloat(o, "z", c.z, error) &&
           GetInt(o, "ID", c.ID, error) && GetInt(o, "MaxHp", c.MaxHp, error) && GetInt(o, "Hp", c.Hp, error) &&
           GetInt(o, "MaxAttack", c.MaxAttack, error) && GetInt(o, "Attack", c.Attack, error);
}

bool ReadPack(const json& o, BagInfo& b, std::string& error) {
    if (!o.is_object()) {
        error = "a pack record is not an object";
        return false;
    }
    return GetFloat(o, "x", b.x, error) && GetFloat(o, "y", b.y, error) && GetFloat(o, "z", b.z, error) &&
           GetInt(o, "ID", b.ID, error);
}

}  // namespace

std::string SaveText::Write(const BasicEntityInfo& c) {
    std::string s = "{";
    bool first = true;
    Member(s, "x", first), s += lk::Json::FloatText(c.x);
    Member(s, "y", first), s += lk::Json::FloatText(c.y);
    Member(s, "z", first), s += lk::Json::FloatText(c.z);
    Member(s, "ID", first), s += std::to_string(c.ID);
    Member(s, "MaxHp", first), s += std::to_string(c.MaxHp);
    Member(s, "Hp", first), s += std::to_string(c.Hp);
    Member(s, "MaxAttack", first), s += std::to_string(c.MaxAttack);
    Member(s, "Attack", first), s += std::to_string(c.Attack);
    return s + "}";
}

std::string SaveText::Write(const BagInfo& b) {
    std::string s = "{";
    bool first = true;
    Member(s, "x", first), s += lk::Json::FloatText(b.x);
    Member(s, "y", first), s += lk::Json::FloatText(b.y);
    Member(s, "z", first), s += lk::Json::FloatText(b.z);
    Member(s, "ID", first), s += std::to_string(b.ID);
    return s + "}";
}

std::string SaveText::Write(const User& u) {
    std::string s = "{";
    bool first = true;
    Member(s, "good1", first), s += std::to_string(u.good1);
    Member(s, "good2", first), s += std::to_string(u.good2);
    Member(s, "good3", first), s += std::to_string(u.good3);
    Member(s, "basicEntityInfos", first);
    s += '[';
    for (size_t g = 0; g < u.basicEntityInfos.size(); ++g) {
        if (g) s += ',';
        s += '[';
        if (const auto& group = u.basicEntityInfos[g]) {
            bool firstCard = true;
            for (const auto& card : *group) {
                if (!card) continue;
                if (!firstCard) s += ',';
                firstCard = false;
                s += Write(*card);
            }
        }
        s += ']';
    }
    s += ']';
    Member(s, "bagInfos", first);
    s += '[';
    for (size_t i = 0; i < u.bagInfos.size(); ++i) {
        if (i) s += ',';
        s += Write(u.bagInfos[i]);
    }
    s += ']';
    Member(s, "year", first), s += std::to_string(u.year);
    Member(s, "MaxhumanID", first), s += std::to_string(u.MaxhumanID);
    Member(s, "yearTime", first), s += std::to_string(u.yearTime);
    Member(s, "nowYearAllTime", first), s += std::to_string(u.nowYearAllTime);
    Member(s, "nowTaskid", first), s += std::to_string(u.nowTaskid);
    Member(s, "isfirst", first), s += u.isfirst ? "true" : "false";
    Member(s, "overTaskid", first), s += IntList(u.overTaskid);
    Member(s, "getTaskid", first), s += IntList(u.getTaskid);
    Member(s, "peifang", first), s += IntList(u.peifang);
    Member(s, "bagtimes", first);
    s += '{';
    bool firstKey = true;
    for (const auto& [key, count] : u.bagtimes) {
        if (!firstKey) s += ',';
        firstKey = false;
        s += lk::Json::Quote(key);
        s += ':';
        s += std::to_string(count);
    }
    s += '}';
    return s + "}";
}

bool SaveText::Read(const std::string& text, BasicEntityInfo& out, std::string& error) {
    json doc;
    out = BasicEntityInfo{};
    return ParseDoc(text, doc, error) && ReadCard(doc, out, error);
}

bool SaveText::Read(const std::string& text, BagInfo& out, std::string& error) {
    json doc;
    out = BagInfo{};
    return ParseDoc(text, doc, error) && ReadPack(doc, out, error);
}

bool SaveText::Read(const std::string& text, User& out, std::string& error) {
    json doc;
    if (!ParseDoc(text, doc, error)) return false;
    User u;
    if (!GetInt(doc, "good1", u.good1, error) || !GetInt(doc, "good2", u.good2, error) ||
        !GetInt(doc, "good3", u.good3, error))
        return false;
    if (auto it = doc.find("basicEntityInfos"); it != doc.end()) {
        if (!it->is_array()) {
            error = "member 'basicEntityInfos' is not a list";
            return false;
        }
        for (const auto& g : *it) {
            if (!g.is_array()) {
                error = "a group of 'basicEntityInfos' is not a list";
                return false;
            }
            if (g.empty()) {
                // An empty group holds no card; it would only confuse the rebuild.
                lk::Log("save record: empty card group dropped");
                continue;
            }
            auto group = std::make_shared<EntityGroup>();
            for (const auto& c : g) {
                auto card = std::make_shared<BasicEntityInfo>();
                if (!ReadCard(c, *card, error)) return false;
                group->push_back(std::move(card));
            }
            u.basicEntityInfos.push_back(std::move(group));
        }
    }
    if (auto it = doc.find("bagInfos"); it != doc.end()) {
        if (!it->is_array()) {
            error = "member 'bagInfos' is not a list";
            return false;
        }
        for (const auto& b : *it) {
            BagInfo info;
            if (!ReadPack(b, info, error)) return false;
            u.bagInfos.push_back(info);
        }
    }
    if (!GetInt(doc, "year", u.year, error) || !GetInt(doc, "MaxhumanID", u.MaxhumanID, error) ||
        !GetInt(doc, "yearTime", u.yearTime, error) || !GetInt(doc, "nowYearAllTime", u.nowYearAllTime, error) ||
        !GetInt(doc, "nowTaskid", u.nowTaskid, error) || !GetBool(doc, "isfirst", u.isfirst, error) ||
        !GetIntList(doc, "overTaskid", u.overTaskid, error) || !GetIntList(doc, "getTaskid", u.getTaskid, error) ||
        !GetIntList(doc, "peifang", u.peifang, error))
        return false;
    if (auto it = doc.find("bagtimes"); it != doc.end()) {
        if (!it->is_object()) {
            error = "member 'bagtimes' is not an object";
            return false;
        }
        for (const auto& key : BagtimesOrder(text)) {
            auto v = it->find(key);
            if (v == it->end() || u.bagtimes.ContainsKey(key)) continue;
            json holder = json::object({{"v", *v}});
            int count = 0;
            if (!GetInt(holder, "v", count, error)) {
                error = "member 'bagtimes." + key + "' is not an integer";
                return false;
            }
            u.bagtimes[key] = count;
        }
    }
    out = std::move(u);
    return true;
}
