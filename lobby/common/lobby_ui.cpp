/*
 * Turns names and numbers into text without shared state.
 */
#include "lobby/common/lobby_ui.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace lobbyui {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string FormatValue(float value) {
    if (!std::isfinite(value)) return "0";
    // The format always writes a point, so zero stripping stops there: 100 goes "100.00", "100.",
    // "100".
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // -0.001 rounds to "-0.00" and strips to "-0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace lobbyui
