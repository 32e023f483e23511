#pragma once
// Length of an Ogg Vorbis file from its headers alone, without decoding.
#include <optional>
#include <string>
#include <string_view>

namespace lk {

/// Seconds: the last page's granule position over the identification header's sample rate.
/// Nothing when the bytes are not Ogg Vorbis.
std::optional<double> OggVorbisLength(std::string_view bytes);
std::optional<double> OggVorbisFileLength(const std::string& path);

}  // namespace lk
