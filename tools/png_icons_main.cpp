// galaxy-png-icons: writes the application icon, as the 32 x 32, 16-colour
// picture the window shows and its enlargements: 256 x 256 for the desktop,
// 192 x 192 and 512 x 512 for a page added to a phone's home screen.
// Usage: galaxy-png-icons OUTPUT_DIRECTORY
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_icon.h"
#include "tools/png_writer.h"

namespace {

std::string writeSmall(const IconImage& icon, const std::string& path) {
  std::vector<uint8_t> indices;
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) indices.push_back(static_cast<uint8_t>(icon.index(x, y)));
  return writePalettePng(path, icon.width, icon.height, icon.palette, indices);
}

// Each icon pixel becomes a square of scale x scale, so the design stays crisp.
std::string writeEnlarged(const IconImage& icon, int scale, const std::string& path) {
  RgbImage image{icon.width * scale, icon.height * scale, {}};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint32_t c = icon.colour(x / scale, y / scale);
      image.rgb.insert(image.rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  return writePng(path, image);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: galaxy-png-icons OUTPUT_DIRECTORY\n");
    return 2;
  }
  const std::string dir = argv[1];
  const IconImage icon = mainIcon();
  std::vector<std::string> errors{writeSmall(icon, dir + "/galaxy-32.png")};
  for (int side : {256, 192, 512})
    errors.push_back(writeEnlarged(icon, side / icon.width, dir + "/galaxy-" + std::to_string(side) + ".png"));
  for (const std::string& error : errors)
    if (!error.empty()) {
      std::fprintf(stderr, "galaxy-png-icons: %s\n", error.c_str());
      return 1;
    }
  return 0;
}
