#pragma once
// Number text for JSON written by hand: floats as the shortest decimal that reads back to the same value.
#include <optional>
#include <string>
#include <string_view>

namespace lk::Json {

/// Shortest decimal text of v that reads back to v, "." as separator, ".0" appended when the text
/// has neither a point nor an exponent (2 -> "2.0"). Non-finite values give "0.0" (JSON has none).
std::string FloatText(double v);
/// Strict inverse: the whole text must be one decimal number (optional '-', digits, point, exponent)
/// with a finite value; nothing otherwise.
std::optional<double> ParseFloat(std::string_view text);
/// s as a JSON string literal, quotes included.
std::string Quote(std::string_view s);

}  // namespace lk::Json
