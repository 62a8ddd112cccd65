// Pieces of hand-written JSON text: a quoted string with every character that JSON or its readers could
// misread escaped, and numbers in the invariant culture.
//   std::string out = "{";
//   AppendJsonString(out, key); out += ':'; AppendJsonString(out, value); out += '}';
#pragma once

#include <string>
#include <string_view>

/// Appends `text` as a JSON string: quotes, backslashes and control characters escaped (\n, \t, \u0001, and
/// U+2028/U+2029, which break JavaScript readers), bytes that are not valid UTF-8 replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);
/// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);
/// `text` with invalid UTF-8 sequences replaced by U+FFFD (valid text comes back unchanged).
std::string ValidUtf8(std::string_view text);
/// A float in the invariant culture with the shortest digits that read back as the same float ("12.5",
/// "1e-07"); a value that is not finite gives "null", which JSON can hold.
std::string JsonFloat(float value);
/// The same for a double.
std::string JsonDouble(double value);
