// SplatPath: the galaxy drawn for software renderers. Points are projected
// here and the driver's own measured point added into an 8-bit picture,
// then shown as one image: the driver's picture without its cost per point.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "galaxy/galaxy_cloud.h"
#include "render/gl_camera.h"
#include "render/side_thread.h"
#include "render/splat_raster.h"
#include "render/view_state.h"

class SplatPath {
 public:
  // Expects the window's render state set. The driver's point at the
  // context's size comes from the user's cache where that holds it for this
  // driver; else the driver draws the window's first frame, so that it shows
  // at once, and the point is measured before the next and kept there. A
  // point size changed later is looked up, or measured, before its frame.
  SplatPath();
  ~SplatPath();
  // The picture for the current viewport; drawing itself never allocates
  // for the window's pixels. A much smaller window gives memory back.
  void resizeToViewport();
  // drawScene's picture: colour cleared, camera, every drawn point, into
  // the back buffer. Leaves the modelview at the identity.
  void drawScene(const ViewState& view, const GalaxyCloud& galaxy);

  // Whether frames are splatted now: the point is known and the picture
  // fits the viewport (else the driver draws them).
  bool splatting() const;
  // What the path holds for the window's pixels, in bytes.
  size_t pixelBytes() const { return image_.bytes.capacity(); }

 private:
  // A half of a frame's work, for this thread (0) or the side thread (1).
  using Part = void (SplatPath::*)(int part);
  struct SideJob {
    SplatPath* path;
    Part work;
  };

  bool takePoint();
  bool takeKeptPoint(float size, const std::filesystem::path& file, const std::string& key);
  void usePoint(const SplatKernel& kernel);
  void layImage(int width, int height);
  PixelBox splatAll(const WindowTransform& t, const GalaxyCloud& galaxy);
  PixelBox splatOnOneCore(const double* points, int count);
  PixelBox splatOnTwoCores(const double* points, int count);
  void projectHalf(int part);
  void addBand(int part);
  void onBothCores(Part work);
  int balancedRow() const;
  void present(const PixelBox& box) const;

  std::filesystem::path folder_;  // the user's cache; empty: none
  float lookedUp_ = 0.0f;         // the point size last looked for there
  int driverFrames_ = 0;          // frames the driver draws before the point is measured
  SplatBlocks blocks_;
  SplatImage image_;
  PixelBox dirty_{};  // the image's pixels the last frame lit, margins included
  std::unique_ptr<SideThread> side_;  // none on one core

  // A frame shared by two cores: each projects half the points, then adds
  // every block into its own band of rows.
  SplatProjection projection_{};
  const double* points_ = nullptr;
  int half_ = 0, count_ = 0;  // coordinate indices: the second half's start, the end
  std::vector<SplatEntry> entries_;  // the first half's from 0, the second's from half_ / 3
  int written_[2]{};
  PixelBox boxes_[2]{};
  std::vector<uint32_t> rowCounts_[2];
  int split_ = 0;  // the first row of the second band
  SideJob job_{};
};
