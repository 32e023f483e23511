/*
 * Turns coloured runs of UTF-8 text into lines of positioned glyphs. Decode splits a run into code
 * points; Layout measures each one through the caller's advance function and appends it to the
 * last line, first moving on to a new line when the box is full. The small helpers decide where a
 * break may fall and what width a finished line reports. Nothing is kept between calls.
 */
#include "platform/sdl/TextLayout.hpp"

namespace lk {

namespace {

bool IsWide(char32_t c) {
    // CJK scripts, fullwidth forms and their punctuation: a line may break before or after any of them.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation never starts a line.
bool IsClosing(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'、': case U'：': case U'；': case U'！': case U'？': case U'）':
        case U'」': case U'』': case U'》': case U'〉': case U'】': case U'”': case U'’': case U'…':
        case U',': case U'.': case U':': case U';': case U'!': case U'?': case U')':
            return true;
        default:
            return false;
    }
}

// Trailing spaces do not count towards the reported width, so centred text is not pushed aside:
// advances of 10, 10 and a space of 5 give 20, not 25. The space glyphs stay in the line.
float TrimmedWidth(const LaidLine& line) {
    float w = line.width;
    for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend() && it->code == U' '; ++it) w -= it->advance;
    return w < 0 ? 0 : w;
}

}  // namespace

std::vector<std::pair<char32_t, std::string>> TextLayout::Decode(const std::string& s) {
    std::vector<std::pair<char32_t, std::string>> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one.
        // E4 BD A0 is traced as 0x4, then 0x13D, then 0x4F60.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 0x2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are as broken as a cut sequence.
        if (ok && ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000) ||
                   (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            ok = false;
        // Only one byte is skipped, so whatever follows a broken lead byte is tried afresh: C3 41
        // gives U+FFFD and then 'A'.
        if (!ok) {
            out.emplace_back(0xFFFD, "\xEF\xBF\xBD");
            ++i;
            continue;
        }
        out.emplace_back(c, s.substr(i, len));
        i += len;
    }
    return out;
}

std::vector<LaidLine> TextLayout::Layout(const std::vector<TextRun>& runs,
                                         const std::function<float(char32_t)>& advance, float maxWidth) {
    std::vector<LaidLine> lines(1);
    int index = 0;
    size_t breakAt = 0;  // glyph position in the current line where a new line may start (0: none)

    // Trims the width once a line is complete. While a line is open its width must keep trailing
    // spaces, because it is also the pen position of the next glyph.
    auto finish = [&](LaidLine& line) { line.width = TrimmedWidth(line); };

    for (const TextRun& run : runs) {
        for (auto& [code, bytes] : Decode(run.text)) {
            LaidLine* cur = &lines.back();
            if (code == U'\n') {
                finish(*cur);
                lines.emplace_back();
                breakAt = 0;
                ++index;
                continue;
            }
            // Like '\n' above, this takes an index but leaves no glyph.
            if (code == U'\r') {
                ++index;
                continue;
            }
            float adv = advance(code);
            // A space does not start a new line; it may hang past the box and is trimmed later. An
            // empty line accepts its first glyph even when that glyph is wider than the box.
            if (maxWidth > 0 && !cur->glyphs.empty() && cur->width + adv > maxWidth && code != U' ') {
                size_t n = cur->glyphs.size();
                const LaidGlyph& last = cur->glyphs.back();
                size_t at = 0;
                // With advances of 10 and a box of 40, "ab cd" overflows at 'd'. The last glyph is
                // 'c', so breakAt, 3, is used: "ab " stays and "c" moves down to be joined by 'd'.
                if (!IsClosing(code) && (IsWide(code) || IsWide(last.code) || last.code == U' '))
                    at = n;  // break right before this glyph
                else if (breakAt > 0)
                    at = breakAt;
                else if (!IsClosing(code))
                    at = n;  // one long word: break anywhere
                else if (n > 1)
                    at = n - 1;  // keep the closing mark with the character before it
                // Stays 0 when a closing mark follows a lone glyph; the mark then overruns the box
                // rather than start a line.
                if (at > 0) {
                    LaidLine next;
                    for (size_t k = at; k < n; ++k) {
                        LaidGlyph g = cur->glyphs[k];
                        g.x = next.width;
                        next.width += g.advance;
                        next.glyphs.push_back(std::move(g));
                    }
                    cur->glyphs.resize(at);
                    cur->width = 0;
                    for (auto& g : cur->glyphs) cur->width += g.advance;
                    finish(*cur);
                    lines.push_back(std::move(next));
                    // Adding a line may reallocate the vector, so the pointer has to be fetched
                    // again.
                    cur = &lines.back();
                    breakAt = 0;
                    // Recompute the last break chance inside the carried-over part.
                    for (size_t k = 1; k < cur->glyphs.size(); ++k) {
                        char32_t p = cur->glyphs[k - 1].code, q = cur->glyphs[k].code;
                        if ((p == U' ' || IsWide(p) || IsWide(q)) && !IsClosing(q)) breakAt = k;
                    }
                }
            }
            // Runs before the glyph is appended, so the size is the position this glyph is about
            // to take.
            if (!cur->glyphs.empty()) {
                char32_t p = cur->glyphs.back().code;
                if ((p == U' ' || IsWide(p) || IsWide(code)) && !IsClosing(code)) breakAt = cur->glyphs.size();
            }
            LaidGlyph g;
            g.utf8 = bytes;
            g.code = code;
            g.color = run.color;
            g.x = cur->width;
            g.advance = adv;
            g.index = index++;
            cur->width += adv;
            cur->glyphs.push_back(std::move(g));
        }
    }
    // The last line has not been finished by a break. Empty input still returns one empty line.
    finish(lines.back());
    return lines;
}

}  // namespace lk
