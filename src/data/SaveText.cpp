#include "data/SaveText.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Json.hpp"
#include "platform/Log.hpp"

using nlohmann::json;

namespace {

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

namespace {
// The record is written after every drop, so the text is built in one buffer, number by number,
// with no string made per card or per field.
void Key(std::string& out, const char* name, bool first) {
    if (!first) out += ',';
    out += '"';
    out += name;
    out += "\":";
}

void Int(std::string& out, int v) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// The same text as lk::Json::FloatText, written in place.
void Float(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "0.0";
        return;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
    if (std::find_if(buf, res.ptr, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == res.ptr) out += ".0";
}

void IntList(std::string& out, const std::vector<int>& v) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        Int(out, v[i]);
    }
    out += ']';
}

// A card is written into a stack buffer first and appended whole: the most of the text is cards.
template <size_t N>
char* Put(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

char* PutInt(char* p, int v) { return std::to_chars(p, p + 12, v).ptr; }

char* PutDouble(char* p, double v) {
    if (!std::isfinite(v)) return Put(p, "0.0");
    char* end = std::to_chars(p, p + 32, v).ptr;
    if (std::find_if(p, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) end = Put(end, ".0");
    return end;
}

// The shortest text of a float widened to double runs to 17 digits and is the dearest part of a save.
// Most cards lie still between two saves, so the text of each position is kept by its exact bits.
char* PutFloat(char* p, float f) {
    struct Slot {
        uint32_t bits = 0;
        uint8_t len = 0;  // 0: empty
        char text[27];
    };
    static Slot slots[4096];
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Slot& slot = slots[(bits * 2654435761u) >> 20];
    if (slot.len && slot.bits == bits) {
        std::memcpy(p, slot.text, slot.len);
        return p + slot.len;
    }
    char* end = PutDouble(p, f);
    slot.bits = bits;
    slot.len = static_cast<uint8_t>(end - p);
    std::memcpy(slot.text, p, slot.len);
    return end;
}

char* PutCard(char* buf, const BasicEntityInfo& c) {
    char* p = PutFloat(Put(buf, "{\"x\":"), c.x);
    p = PutFloat(Put(p, ",\"y\":"), c.y);
    p = PutFloat(Put(p, ",\"z\":"), c.z);
    p = PutInt(Put(p, ",\"ID\":"), c.ID);
    p = PutInt(Put(p, ",\"MaxHp\":"), c.MaxHp);
    p = PutInt(Put(p, ",\"Hp\":"), c.Hp);
    p = PutInt(Put(p, ",\"MaxAttack\":"), c.MaxAttack);
    p = PutInt(Put(p, ",\"Attack\":"), c.Attack);
    *p++ = '}';
    return p;
}

// Between two saves most cards neither move nor change, so a save copies each such card's text
// from the save before. The cards come in the same order as last time, bar the few a drop moved,
// so the last save's records are walked alongside in order (a lookup table was slower: its
// scattered reads missed the cache).
class CardTexts {
public:
    /// The buffer the new text is written into; the last text stays readable beside it.
    std::string& Begin(size_t groups) {
        next_.clear();
        next_.reserve(std::max(groups, prev_.size()));
        cursor_ = 0;
        std::string& s = texts_[1 - last_];
        s.clear();
        return s;
    }
    void Append(std::string& s, const BasicEntityInfo& c) {
        size_t offset = s.size();
        // A few cards taken out since last time only move the match a few places on.
        size_t end = std::min(prev_.size(), cursor_ + kLookAhead);
        for (size_t i = cursor_; i < end; ++i) {
            const Kept& k = prev_[i];
            // Bits, not ==: -0.0 and 0.0 are equal but are written differently.
            if (std::memcmp(&k.record, &c, sizeof c) == 0) {
                s.append(texts_[last_], k.offset, k.len);
                next_.push_back({c, offset, k.len});
                cursor_ = i + 1;
                return;
            }
        }
        char buf[256];  // keys 50, three floats of at most 26, five ints of at most 11
        char* stop = PutCard(buf, c);
        s.append(buf, stop);
        next_.push_back({c, offset, static_cast<size_t>(stop - buf)});
    }
    size_t LastSize() const { return texts_[last_].size(); }
    /// The text just written is the one the next save copies from.
    const std::string& End() {
        last_ = 1 - last_;
        prev_.swap(next_);
        return texts_[last_];
    }

private:
    static constexpr size_t kLookAhead = 8;
    struct Kept {
        BasicEntityInfo record;
        size_t offset, len;
    };
    std::vector<Kept> prev_, next_;
    std::string texts_[2];
    int last_ = 0;
    size_t cursor_ = 0;
};

CardTexts& KeptCardTexts() {
    static CardTexts texts;
    return texts;
}

void Card(std::string& s, const BasicEntityInfo& c) {
    char buf[256];
    s.append(buf, PutCard(buf, c));
}

void Pack(std::string& s, const BagInfo& b) {
    Key(s += '{', "x", true), Float(s, b.x);
    Key(s, "y", false), Float(s, b.y);
    Key(s, "z", false), Float(s, b.z);
    Key(s, "ID", false), Int(s, b.ID);
    s += '}';
}
}  // namespace

std::string SaveText::Write(const BasicEntityInfo& c) {
    std::string s;
    Card(s, c);
    return s;
}

std::string SaveText::Write(const BagInfo& b) {
    std::string s;
    Pack(s, b);
    return s;
}

std::string SaveText::Write(const User& u) { return WriteKept(u); }

const std::string& SaveText::WriteKept(const User& u) {
    CardTexts& texts = KeptCardTexts();
    std::string& s = texts.Begin(u.basicEntityInfos.size());
    s.reserve(std::max(texts.LastSize(), 512 + 112 * u.basicEntityInfos.size() + 64 * u.bagInfos.size()));
    Key(s += '{', "good1", true), Int(s, u.good1);
    Key(s, "good2", false), Int(s, u.good2);
    Key(s, "good3", false), Int(s, u.good3);
    Key(s, "basicEntityInfos", false);
    s += '[';
    const auto& groups = u.basicEntityInfos;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Groups and records lie all over the heap: ask for them a few groups ahead, each level once
        // the level above it has arrived, so the walk does not wait on every card.
        if (g + 8 < groups.size() && groups[g + 8]) __builtin_prefetch(groups[g + 8].get());
        if (g + 4 < groups.size() && groups[g + 4] && !groups[g + 4]->empty())
            __builtin_prefetch((*groups[g + 4])[0].get());
        if (g) s += ',';
        s += '[';
        if (const auto& group = groups[g]) {
            bool firstCard = true;
            for (const auto& card : *group) {
                if (!card) continue;
                if (!firstCard) s += ',';
                firstCard = false;
                texts.Append(s, *card);
            }
        }
        s += ']';
    }
    s += ']';
    Key(s, "bagInfos", false);
    s += '[';
    for (size_t i = 0; i < u.bagInfos.size(); ++i) {
        if (i) s += ',';
        Pack(s, u.bagInfos[i]);
    }
    s += ']';
    Key(s, "year", false), Int(s, u.year);
    Key(s, "MaxhumanID", false), Int(s, u.MaxhumanID);
    Key(s, "yearTime", false), Int(s, u.yearTime);
    Key(s, "nowYearAllTime", false), Int(s, u.nowYearAllTime);
    Key(s, "nowTaskid", false), Int(s, u.nowTaskid);
    Key(s, "isfirst", false), s += u.isfirst ? "true" : "false";
    Key(s, "overTaskid", false), IntList(s, u.overTaskid);
    Key(s, "getTaskid", false), IntList(s, u.getTaskid);
    Key(s, "peifang", false), IntList(s, u.peifang);
    Key(s, "bagtimes", false);
    s += '{';
    bool firstKey = true;
    for (const auto& [key, count] : u.bagtimes) {
        if (!firstKey) s += ',';
        firstKey = false;
        s += lk::Json::Quote(key);
        s += ':';
        Int(s, count);
    }
    s += "}}";
    return texts.End();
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
