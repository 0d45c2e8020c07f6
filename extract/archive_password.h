#pragma once

// The payload's item data are encrypted with this password; the packager
// uses it to build the archive and the installer to extract it.
inline constexpr char kArchivePassword[] = "k3vdq8xwm2hzt7rjb5nyc4pflg";
