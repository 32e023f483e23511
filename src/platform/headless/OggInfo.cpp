#include "platform/headless/OggInfo.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace lk {
namespace {
uint64_t Le(std::string_view b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
constexpr size_t kPageHeader = 27;  // up to and including the segment count
}  // namespace

std::optional<double> OggVorbisLength(std::string_view b) {
    // First page: "OggS", header fields, segment table, then the identification packet.
    if (b.size() < kPageHeader || b.substr(0, 4) != "OggS") return std::nullopt;
    size_t segments = static_cast<unsigned char>(b[26]);
    size_t packet = kPageHeader + segments;
    if (b.size() < packet + 16 || b.substr(packet, 7) != std::string_view("\x01vorbis", 7)) return std::nullopt;
    uint64_t rate = Le(b, packet + 12, 4);
    if (rate == 0) return std::nullopt;
    // Last page: search back for its capture pattern; its granule is the total sample count.
    for (size_t at = b.size() >= kPageHeader ? b.size() - kPageHeader : 0;; --at) {
        if (b.compare(at, 4, "OggS") == 0 && b[at + 4] == 0) {
            uint64_t granule = Le(b, at + 6, 8);
            if (granule == ~uint64_t{0}) return std::nullopt;  // a page with no finished packet
            return static_cast<double>(granule) / static_cast<double>(rate);
        }
        if (at == 0) break;
    }
    return std::nullopt;
}

std::optional<double> OggVorbisFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return OggVorbisLength(ss.str());
}

}  // namespace lk
