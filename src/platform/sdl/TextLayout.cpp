#include "platform/sdl/TextLayout.hpp"

namespace lk {

std::vector<LaidLine> TextLayout::Layout(const std::vector<TextRun>&, const std::function<float(char32_t)>&,
                                         float) {
    return {};
}
std::vector<std::pair<char32_t, std::string>> TextLayout::Decode(const std::string&) { return {}; }

}  // namespace lk
