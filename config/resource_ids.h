#pragma once

// Resources the installer carries (language 2052).
#define IDI_INSTALLER 1  // the lowest group icon id is the one Explorer shows
#define IDR_SKIN_ZIP 129
#define IDR_ARCHIVE_LIBRARY 130
#define IDR_INFO_INI 131
