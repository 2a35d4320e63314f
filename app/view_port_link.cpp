// The galaxy in force as a link, and a link opened in the window: what it
// carries replaces what is in force, as if keys had been pressed.
#include "app/view_port.h"

std::vector<std::string> TViewPort::openLink(std::string_view link) {
  DecodedLink decoded = decodeGalaxyLink(link, linkValuesOf(view, galaxy));
  applyLinkValues(decoded.values, view, galaxy);
  regenerate();
  buildStatusCaption();
  return std::move(decoded.problems);
}

// Keys, the wheel and the hand all change the values between ticks; a burst
// of them is written once, at the tick after it.
void TViewPort::publishLink() {
  const LinkValues now = linkValuesOf(view, galaxy);
  if (now == publishedLink) return;
  publishedLink = now;
  SetLink(encodeGalaxyLink(now));
}
