#include "app/Expectation.hpp"

bool Expectation::Parse(const std::string& text, Expectation& out, std::string& error) {
    (void)text;
    (void)out;
    error = "expectations are not available yet";
    return false;
}

bool Expectation::Check(const nlohmann::json& dump, std::string& why) const {
    (void)dump;
    why = "not available";
    return false;
}

std::optional<nlohmann::json> Expectation::Resolve(const nlohmann::json& dump, const std::string& path) {
    (void)dump;
    (void)path;
    return std::nullopt;
}
