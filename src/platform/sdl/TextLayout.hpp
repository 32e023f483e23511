#pragma once
// Line breaking of rich-text runs inside a box: hard breaks at '\n', soft breaks between CJK
// characters or after spaces, any character as a last resort. Pure, so it is tested without a font.
#include <functional>
#include <string>
#include <vector>

#include "platform/Render.hpp"

namespace lk {

struct LaidGlyph {
    std::string utf8;  ///< one code point
    char32_t code = 0;
    Color color;
    float x = 0;        ///< left edge within the line
    float advance = 0;
    int index = 0;      ///< position among the visible characters of the whole text
};

struct LaidLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;
};

class TextLayout {
public:
    /// advance(code) gives the pen advance of a code point. maxWidth <= 0: no soft breaks.
    static std::vector<LaidLine> Layout(const std::vector<TextRun>& runs,
                                        const std::function<float(char32_t)>& advance, float maxWidth);
    /// Splits UTF-8 into code points; a broken byte sequence becomes U+FFFD and decoding goes on.
    static std::vector<std::pair<char32_t, std::string>> Decode(const std::string& utf8);
};

}  // namespace lk
