// The text that lookups of the game return when they have nothing better (talent targets, chest awards).
#pragma once

inline constexpr const char* kCommonFallbackText = "";
