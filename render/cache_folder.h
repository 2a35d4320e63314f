// The user's cache folder, where the measured point is kept between runs:
// $XDG_CACHE_HOME or ~/.cache off Windows (cache_folder_posix.cpp),
// %LOCALAPPDATA% on Windows (cache_folder_win32.cpp).
#pragma once
#include <filesystem>

// The program's own folder inside it; empty where the user has none.
std::filesystem::path userCacheFolder();
