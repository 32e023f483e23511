/*
 * Writes doubles and strings as JSON text and reads numbers back strictly. FloatText and
 * ParseFloat are a pair: a finite value survives the round trip exactly, while text outside the
 * JSON number grammar yields nothing.
 */
#include "platform/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace lk::Json {

std::string FloatText(double v) {
    if (!std::isfinite(v)) return "0.0";
    char buf[64];
    // Without a precision to_chars gives the shortest round-trip form and ignores the locale; a
    // double needs at most 24 characters, so buf suffices.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    // 1e21 comes out as "1e+21" and stays as it is.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::optional<double> ParseFloat(std::string_view text) {
    // from_chars accepts "inf", "nan" and hex forms; JSON numbers are narrower, so check the shape first.
    size_t i = 0, n = text.size();
    // Moves i past a run of digits and tells whether there was at least one, so "1." and "-" are
    // rejected.
    auto digits = [&] {
        size_t start = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        return i > start;
    };
    if (i < n && text[i] == '-') ++i;
    size_t intStart = i;
    if (!digits()) return std::nullopt;
    if (text[intStart] == '0' && i - intStart > 1) return std::nullopt;  // no leading zeros in JSON
    if (i < n && text[i] == '.') {
        ++i;
        if (!digits()) return std::nullopt;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + n, v);
    // "1e999" has a valid shape but is out of range, which from_chars reports through ec.
    if (res.ec != std::errc() || res.ptr != text.data() + n || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Quote(std::string_view s) {
    std::string out = "\"";
    // unsigned keeps UTF-8 bytes of 0x80 and above from turning negative and passing the < 0x20
    // test; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace lk::Json
