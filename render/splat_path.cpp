// The frame on the splatting path: the point from the cache or measured, the
// points projected and added on one core or two, the picture handed over.
#include "render/splat_path.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>

#include "render/cache_folder.h"
#include "render/driver_points.h"
#include "render/splat_kernel_cache.h"

namespace {

// Below this, waking the second core costs about what it saves.
constexpr int kPointsWorthSplitting = 50000;
// Points projected at a time on one core, on the stack.
constexpr int kEntriesAtATime = 1024;
// The driver copies an image it is handed into a texture of its own first:
// bands of rows of at most this many pixels keep that copy small.
constexpr int kPixelsPerHandOver = 1 << 20;
constexpr PixelBox kNoPixels{INT_MAX, INT_MAX, INT_MIN, INT_MIN};

float currentPointSize() {
  GLfloat size = 0.0f;
  glGetFloatv(GL_POINT_SIZE, &size);
  return size;
}

}  // namespace

SplatPath::SplatPath() : folder_(userCacheFolder()), driverFrames_(1), side_(SideThread::startIfUseful()) {
  resizeToViewport();
}

SplatPath::~SplatPath() = default;

// The point at the context's size: known already, kept in the cache, or
// measured now unless the driver is still to draw a frame first. False
// while the driver draws.
bool SplatPath::takePoint() {
  const float size = currentPointSize();
  if (blocks_.ready() && blocks_.pointSize == size) return true;
  const std::string key = splatKernelKey(size);
  const std::filesystem::path file = folder_.empty() ? folder_ : splatKernelFile(folder_, key);
  if (takeKeptPoint(size, file, key)) return true;
  if (driverFrames_ > 0) return --driverFrames_, false;
  const SplatKernel kernel = measureSplatKernel(size);
  if (!kernel.measured()) return false;  // a window too small to measure in
  if (!file.empty()) storeSplatKernel(file, key, kernel);
  usePoint(kernel);
  return true;
}

// The cache's point, looked for once a size: a window too small to measure
// in does not read the file at every frame.
bool SplatPath::takeKeptPoint(float size, const std::filesystem::path& file, const std::string& key) {
  if (size == lookedUp_ || file.empty()) return false;
  lookedUp_ = size;
  const std::optional<SplatKernel> kept = loadSplatKernel(file, key);
  if (kept) usePoint(*kept);
  return kept.has_value();
}

void SplatPath::usePoint(const SplatKernel& kernel) {
  blocks_ = SplatBlocks(kernel);
  resizeToViewport();
}

void SplatPath::resizeToViewport() {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  layImage(std::max(viewport[2], 0), std::max(viewport[3], 0));
}

void SplatPath::layImage(int width, int height) {
  const SplatBlocks& b = blocks_;
  image_.width = width, image_.height = height;
  image_.margin = b.ready() ? 1 + std::max({-b.left, -b.bottom, b.left + b.width, b.bottom + b.height}) : 0;
  // Whole pixels and whole words a row, for the driver's unpacking.
  image_.stride = ((width + 2 * image_.margin) * 3 + b.rowBytes + 11) / 12 * 12;
  const size_t bytes = b.ready() ? static_cast<size_t>(image_.stride) * image_.rows() : 0;
  // A window made much smaller gives its memory back.
  if (bytes > image_.bytes.capacity() || bytes < image_.bytes.capacity() / 2) std::vector<uint8_t>().swap(image_.bytes);
  image_.bytes.assign(bytes, 0);
  dirty_ = kNoPixels;
  for (std::vector<uint32_t>& counts : rowCounts_) std::vector<uint32_t>(bytes ? image_.rows() : 0).swap(counts);
}

bool SplatPath::splatting() const {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  return blocks_.ready() && blocks_.pointSize == currentPointSize() && viewport[2] == image_.width &&
         viewport[3] == image_.height;
}

void SplatPath::drawScene(const ViewState& view, const GalaxyCloud& galaxy) {
  if (!takePoint()) return drawDriverPoints(view, galaxy);
  // Colour only: nothing here reads depth, and a software driver fills a
  // depth buffer pixel by pixel, which on a large window costs more than
  // the colour's own clear.
  glClear(GL_COLOR_BUFFER_BIT);
  loadCamera(view);
  if (galaxy.count <= 0) return;  // hidden: the cleared frame, as the driver leaves it
  const WindowTransform t = currentWindowTransform();
  // A viewport the picture was not laid for is drawn by the driver.
  if (t.width != image_.width || t.height != image_.height) return drawDriverPoints(view, galaxy);
  const PixelBox p = splatAll(t, galaxy);
  if (p.empty()) return void(dirty_ = kNoPixels);  // every point clipped
  const PixelBox lit{p.x0 + blocks_.left, p.y0 + blocks_.bottom, p.x1 - 1 + blocks_.left + blocks_.width,
                     p.y1 - 1 + blocks_.bottom + blocks_.height};
  const int m = image_.margin;
  dirty_ = {lit.x0 + m, lit.y0 + m, lit.x1 + m, lit.y1 + m};
  glLoadIdentity();
  present({std::max(lit.x0, 0), std::max(lit.y0, 0), std::min(lit.x1, image_.width), std::min(lit.y1, image_.height)});
}

// Every point, on both cores when there are enough to pay for the second;
// the last frame's pixels are cleared on the way. Returns the box of the
// pixels the points lie in.
PixelBox SplatPath::splatAll(const WindowTransform& t, const GalaxyCloud& galaxy) {
  projection_ = {t.clip, 0.5f * static_cast<float>(t.width), 0.5f * static_cast<float>(t.height), blocks_.left,
                 blocks_.bottom, image_.margin, image_.stride};
  if (side_ && galaxy.count >= 3 * kPointsWorthSplitting) return splatOnTwoCores(galaxy.points, galaxy.count);
  return splatOnOneCore(galaxy.points, galaxy.count);
}

PixelBox SplatPath::splatOnOneCore(const double* points, int count) {
  clearBox(image_, dirty_, 0, image_.rows());
  PixelBox box = kNoPixels;
  SplatEntry entries[kEntriesAtATime];
  for (int k = 0; k < count; k += 3 * kEntriesAtATime) {
    const int written = projectPoints(projection_, points, k, std::min(count, k + 3 * kEntriesAtATime), entries, box, nullptr);
    addBlocks(blocks_, entries, written, image_, 0, image_.rows());
  }
  return box;
}

PixelBox SplatPath::splatOnTwoCores(const double* points, int count) {
  points_ = points, count_ = count, half_ = count / 6 * 3;
  // Grows with the largest galaxy drawn, never with the window.
  if (entries_.size() < static_cast<size_t>(count / 3 + 1)) entries_.resize(count / 3 + 1);
  onBothCores(&SplatPath::projectHalf);
  split_ = balancedRow();
  onBothCores(&SplatPath::addBand);
  return boxes_[0].merged(boxes_[1]);
}

void SplatPath::projectHalf(int part) {
  std::fill(rowCounts_[part].begin(), rowCounts_[part].end(), 0u);
  boxes_[part] = kNoPixels;
  written_[part] = projectPoints(projection_, points_, part ? half_ : 0, part ? count_ : half_,
                                 entries_.data() + (part ? half_ / 3 : 0), boxes_[part], rowCounts_[part].data());
}

// The row that halves the blocks' rows between the two bands.
int SplatPath::balancedRow() const {
  const long total = written_[0] + written_[1];
  long below = 0;
  for (int row = 0; row < image_.rows(); ++row)
    if ((below += rowCounts_[0][row] + rowCounts_[1][row]) * 2 >= total)
      return std::min(row + blocks_.height / 2, image_.rows());
  return image_.rows();
}

// Rows [0, split_) on this thread, the rest on the side thread: no pixel is
// written by both, so neither waits for the other.
void SplatPath::addBand(int part) {
  const int rowBegin = part ? split_ : 0, rowEnd = part ? image_.rows() : split_;
  clearBox(image_, dirty_, rowBegin, rowEnd);
  addBlocks(blocks_, entries_.data(), written_[0], image_, rowBegin, rowEnd);
  addBlocks(blocks_, entries_.data() + half_ / 3, written_[1], image_, rowBegin, rowEnd);
}

void SplatPath::onBothCores(Part work) {
  job_ = {this, work};
  side_->start(
      [](void* context) {
        const SideJob& job = *static_cast<SideJob*>(context);
        (job.path->*job.work)(1);
      },
      &job_);
  (this->*work)(0);
  side_->wait();
}

// The box of the picture replaces the cleared buffer: RGB comes with an
// alpha of one, which makes the window's additive blending a plain copy. The
// raster position starts at the viewport's corner and is moved by whole
// pixels with empty bitmaps.
void SplatPath::present(const PixelBox& box) const {
  if (box.empty()) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glRasterPos2f(-1.0f, -1.0f);
  glBitmap(0, 0, 0.0f, 0.0f, static_cast<float>(box.x0), static_cast<float>(box.y0), nullptr);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image_.stride / 3);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, box.x0 + image_.margin);
  const int width = box.x1 - box.x0, band = std::max(1, kPixelsPerHandOver / width);
  for (int y = box.y0; y < box.y1; y += band) {
    const int rows = std::min(band, box.y1 - y);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, y + image_.margin);
    glDrawPixels(width, rows, GL_RGB, GL_UNSIGNED_BYTE, image_.bytes.data());
    glBitmap(0, 0, 0.0f, 0.0f, 0.0f, static_cast<float>(rows), nullptr);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
