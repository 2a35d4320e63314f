// The cache folder as the XDG base directories have it: $XDG_CACHE_HOME,
// else ~/.cache. A relative XDG_CACHE_HOME is not to be used.
#include <cstdlib>

#include "render/cache_folder.h"

std::filesystem::path userCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "galaxy";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "galaxy";
  return {};
}
