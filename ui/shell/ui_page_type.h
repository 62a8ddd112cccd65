// The group a page opens in.
#pragma once

enum class UIPageType { Mode = 0, Normal = 1, Overlay = 2 };
