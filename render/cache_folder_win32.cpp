// The cache folder on Windows: %LOCALAPPDATA%, the machine's own part of the
// profile (it does not roam). Read as UTF-16, so a user name in any script
// is kept.
#include <cstdlib>

#include "render/cache_folder.h"

std::filesystem::path userCacheFolder() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (!local || !local[0]) return {};
  return std::filesystem::path(local) / L"Galaxy";
}
