#pragma once
// The save record's JSON text: no whitespace, members in field order, floats in their shortest
// round-trip form (2 -> 2.0), bagtimes in its insertion order. Reading starts from a default record
// and sets each member found; a missing member keeps its default.
#include <string>

#include "data/BagInfo.hpp"
#include "data/BasicEntityInfo.hpp"
#include "data/User.hpp"

class SaveText {
public:
    static std::string Write(const User& user);
    /// The same text as Write, in a buffer kept for the next call (valid until then): a save copies
    /// the text of every card unchanged since the last call from it, and no text is copied whole.
    static const std::string& WriteKept(const User& user);
    static std::string Write(const BasicEntityInfo& info);
    static std::string Write(const BagInfo& info);

    /// false with the reason in error when the text is not such a record (not JSON, too deep, a member
    /// of the wrong type or out of range). Non-finite positions are repaired to 0 with a log line.
    static bool Read(const std::string& text, User& out, std::string& error);
    static bool Read(const std::string& text, BasicEntityInfo& out, std::string& error);
    static bool Read(const std::string& text, BagInfo& out, std::string& error);

    /// Deepest nesting a save text may have; deeper text is refused before parsing.
    static constexpr int kMaxDepth = 16;
};
