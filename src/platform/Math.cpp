/*
 * Turns hex colour text into a Color, one pair of digits per channel, and leaves the output
 * untouched when it refuses the text.
 */
#include "platform/Math.hpp"

#include <cstring>

namespace lk {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six-digit text gives an opaque colour.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; i += 2) {
        int hi = HexDigit(text[1 + i]), lo = HexDigit(text[2 + i]);
        if (hi < 0 || lo < 0) return false;
        // For "#FF8000", i = 2 reads '8' and '0' and stores 128 in v[1].
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace lk
