#pragma once

#include <string>

#include "config/installer_title.h"

// The installing page's timers on its own window.
inline constexpr unsigned kSlideTimer = 1;
inline constexpr unsigned kSlideTimerPeriodMs = 2000;
inline constexpr unsigned kStatusTimer = 2;
inline constexpr unsigned kStatusTimerPeriodMs = 500;

// The box shown when extraction fails with `code`: the error's own line
// (empty for an unknown code), a newline and the closing line.
std::string ExtractionErrorText(int code);
