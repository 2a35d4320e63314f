// The page's splatting worker, galaxy_splatter.js: it keeps the shown points
// the page sends when they change, and splats each frame it is asked for
// into a picture it sends back (render/splat_messages.h).
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "render/page_splatter.h"
#include "render/splat_messages.h"

namespace {

std::vector<float> g_points;
PageSplatter g_splatter;
std::vector<char> g_reply;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void takePoints(char* data, int size) {
  g_points.resize(static_cast<size_t>(size) / sizeof(float));
  std::memcpy(g_points.data(), data, g_points.size() * sizeof(float));
}

EMSCRIPTEN_KEEPALIVE void splatFrame(char* data, int size) {
  SplatRequest request;
  if (size != static_cast<int>(sizeof request)) return;
  std::memcpy(&request, data, sizeof request);
  if (request.width != g_splatter.width() || request.height != g_splatter.height() ||
      request.dotSize != g_splatter.dotSize())
    g_splatter.configure(request.width, request.height, request.dotSize);
  const int held = static_cast<int>(g_points.size() / 3);
  g_splatter.begin(g_points.data(), std::min(request.count, held), request.projection, request.modelview);
  g_splatter.splat(INT_MAX);
  const SplatPicture& picture = g_splatter.finish();
  const SplatReplyHeader header{request.serial, picture.box};
  g_reply.resize(sizeof header + picture.pixels.size());
  std::memcpy(g_reply.data(), &header, sizeof header);
  std::copy(picture.pixels.begin(), picture.pixels.end(), g_reply.begin() + sizeof header);
  emscripten_worker_respond(g_reply.data(), static_cast<int>(g_reply.size()));
}

}  // extern "C"
