// The caption of the start values, built after the process's C locale has
// been set to LOCALE, as a library in the viewer's process may set it, with
// the user's decimal separator. Built for Windows, run under Wine.
// Usage: caption_probe LOCALE
#include <clocale>
#include <cstdio>
#include <memory>

#include "app/status_caption.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (!std::setlocale(LC_ALL, argv[1])) {
    std::fprintf(stderr, "caption_probe: no locale %s\n", argv[1]);
    return 1;
  }
  ViewState view;
  setInitialViewState(view);
  const auto galaxy = std::make_unique<GalaxyCloud>();
  std::printf("%s\n", statusCaption(view, *galaxy, userFormatSettings()).c_str());
  return 0;
}
