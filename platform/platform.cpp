// The platform in use: the build's own until a test or tool installs another.
#include "platform/platform.h"

#include <cassert>
#include <optional>

namespace {

std::optional<Platform> g_platform;
bool g_installed = false;  // a test's or tool's own, which stays

const Platform& current() {
  if (!g_platform) g_platform = defaultPlatform({});
  return *g_platform;
}

}  // namespace

WindowBackend& windowBackend() { return *current().backend; }

GlBinding& glBinding() {
  assert(current().glBinding && "glBinding: Windows has no GL binding; its GL calls are the system's own");
  return *current().glBinding;
}

void usePlatform(WindowBackend& backend, GlBinding& binding) {
  g_platform = Platform{&backend, &binding};
  g_installed = true;
}

void useDefaultPlatform() {
  g_platform = defaultPlatform({});
  g_installed = false;
}

void choosePlatformFor(const WindowPlacement& placement) {
  if (!g_installed) g_platform = defaultPlatform(placement);
}
