// Splatting for software WebGL, whose cost per point would set the frame
// rate: the points are splatted on the CPU with the dot shader's kernel
// (PageSplatter) and each finished picture handed to WebGL as a texture
// (WebGlPicture). One frame at a time is splatted: in a worker where the
// browser gives one, the page only sending the camera and uploading the
// picture that comes back a tick or two later; else on the page's thread in
// slices, a frame over as many ticks as it takes, so that a large galaxy
// never holds the thread for long. The first frame waits a moment for the
// worker (the page starts it early where the renderer is software, so it
// has usually loaded by then), sparing the page's thread the sums of a
// whole screen; one that has not answered by then is splatted for in slices
// until it does, so that the first frames still come at once.
// Where the page handed the worker its canvas (platform/web/webgl_binding.cpp),
// the worker shows each picture itself and the page only asks for frames;
// a worker that stops then is the program's failure, as a lost canvas.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "render/camera.h"
#include "render/splat_worker_client.h"
#include "render/webgl_drawing.h"
#include "render/webgl_picture.h"

namespace {

// A slice's share of the page's thread; between slices the browser gets
// its events and paints.
constexpr double kSliceMs = 8.0;
constexpr int kPointsBetweenClockReads = 2048;
// How long the first frame waits for the worker before the page splats.
constexpr double kWorkerWaitMs = 250.0;

class WebGlSplatPath : public WebGlDrawing {
 public:
  explicit WebGlSplatPath(bool workerDraws) : workerDraws_(workerDraws) {}
  // The worker is started with the first build and outlives a lost context.
  bool build(std::string& error) override;
  // A frame under way for the old size or dot is dropped.
  void configure(int32_t width, int32_t height, float dotSize) override;
  void pointsChanged() override { converted_ = -1; }
  // Asks for the picture of this view and shows the newest one finished.
  bool draw(const ViewState& view, const GalaxyCloud& galaxy) override;
  const char* way() const override;
  void release() override { worker_.stop(); }

 private:
  bool inWorker() const { return worker_.running() && workerAnswered_; }
  bool waitingForWorker() const;
  bool listenForWorker(const ViewState& view, int32_t shown);
  SplatRequest request(const ViewState& view, int32_t shown);
  void takePoints(const GalaxyCloud& galaxy, int32_t shown);
  void startFrame(const ViewState& view, int32_t shown);
  bool collect();
  bool splatSlice();
  void dropFrameUnderWay();
  void workerStopped();
  void present(const SplatPicture& picture);

  const bool workerDraws_;  // on the canvas the page handed it
  WebGlPicture picture_;
  SplatWorker worker_;
  bool workerTried_ = false;
  bool workerAsked_ = false;     // its first frame is asked for
  double workerAskedAt_ = 0.0;
  bool workerAnswered_ = false;  // it has loaded and splatted that
  PageSplatter splatter_;  // on the page's thread, once there is no worker
  std::vector<float> points_;
  int32_t converted_ = -1;  // points in points_ (and in the worker); -1: to be taken
  int32_t width_ = 0, height_ = 0;
  float dotSize_ = 0.0f;
  bool underWay_ = false;  // a frame is being splatted
  int32_t nextSerial_ = 1;
  int32_t validFrom_ = 1;  // replies to earlier requests are for another size or galaxy
  SplatPicture reply_;
};

bool WebGlSplatPath::build(std::string& error) {
  if (workerDraws_) {  // built once: the page has no context to lose
    workerAnswered_ = true;  // it has loaded, and drawn nothing yet
    if (worker_.start()) return true;
    error = "the drawing worker is gone";
    return false;
  }
  if (!picture_.build(error)) return false;
  if (!workerTried_) workerTried_ = true, worker_.start();
  return true;
}

void WebGlSplatPath::configure(int32_t width, int32_t height, float dotSize) {
  width_ = width, height_ = height, dotSize_ = dotSize;
  if (!workerDraws_) picture_.resize(width, height);
  dropFrameUnderWay();
}

const char* WebGlSplatPath::way() const {
  if (workerDraws_) return "drawing in a worker";
  if (!worker_.running()) return "splatting in slices";
  if (workerAnswered_) return "splatting in a worker";
  return waitingForWorker() ? "waiting for the splatting worker" : "splatting in slices while the worker loads";
}

bool WebGlSplatPath::draw(const ViewState& view, const GalaxyCloud& galaxy) {
  // The same bound as the desktop's: ceil(count / 3) points.
  const int32_t shown = (galaxy.count + 2) / 3;
  // Hidden with F3 the count is 0; shown again it may need more than was taken.
  if (converted_ < 0 || shown > converted_) takePoints(galaxy, shown);
  if (worker_.stoppedNow()) workerStopped();
  const bool firstAnswer = worker_.running() && !workerAnswered_ && listenForWorker(view, shown);
  if (waitingForWorker()) return false;
  if (!underWay_) startFrame(view, shown);
  const bool finished = collect();
  // The worker splats the next frame while this one is shown.
  if (!underWay_ && inWorker()) startFrame(view, shown);
  if (finished) present(inWorker() ? reply_ : splatter_.picture());
  else if (firstAnswer) present(reply_);
  return finished || firstAnswer;
}

void WebGlSplatPath::present(const SplatPicture& picture) {
  if (!workerDraws_) picture_.present(picture);  // else the worker has shown it
}

// The frame it had is splatted here; where it held the canvas, nothing can
// be drawn any more, and the page shows why in its place.
void WebGlSplatPath::workerStopped() {
  if (!workerDraws_) {
    if (workerAnswered_) underWay_ = false;
    return;
  }
  std::fprintf(stderr, "galaxy: the drawing worker stopped: %s\n", worker_.stopReason().c_str());
  std::abort();
}

// The worker is asked for one frame as soon as it has the points; its
// answer says it has loaded, and from then on it splats every frame. True
// when the answer is a picture of the current size and galaxy.
bool WebGlSplatPath::listenForWorker(const ViewState& view, int32_t shown) {
  if (!workerAsked_) {
    workerAsked_ = true;
    workerAskedAt_ = emscripten_get_now();
    worker_.sendFrame(request(view, shown));
    return false;
  }
  SplatReplyHeader header;
  if (!worker_.takeReply(header, reply_)) return false;
  const bool current = header.serial >= validFrom_;
  dropFrameUnderWay();  // the page's own
  workerAnswered_ = true;
  return current;
}

bool WebGlSplatPath::waitingForWorker() const {
  return worker_.running() && !workerAnswered_ && !underWay_ && emscripten_get_now() - workerAskedAt_ < kWorkerWaitMs;
}

SplatRequest WebGlSplatPath::request(const ViewState& view, int32_t shown) {
  return {nextSerial_++, width_, height_, shown, dotSize_, canvasProjection(width_, height_), cameraModelview(view)};
}

void WebGlSplatPath::takePoints(const GalaxyCloud& galaxy, int32_t shown) {
  dropFrameUnderWay();  // the page's own splatting reads points_ in place
  dotShaderVertices(galaxy, shown, points_);
  converted_ = shown;
  if (worker_.running()) worker_.sendPoints(points_);
}

void WebGlSplatPath::startFrame(const ViewState& view, int32_t shown) {
  const SplatRequest frame = request(view, shown);
  underWay_ = true;
  if (inWorker()) return worker_.sendFrame(frame);
  if (splatter_.width() != width_ || splatter_.height() != height_ || splatter_.dotSize() != dotSize_)
    splatter_.configure(width_, height_, dotSize_);
  splatter_.begin(points_.data(), shown, frame.projection, frame.modelview);
}

// Whether a picture for the current size and galaxy is ready to show.
bool WebGlSplatPath::collect() {
  if (!underWay_) return false;
  if (!inWorker()) return splatSlice();
  SplatReplyHeader header;
  if (!worker_.takeReply(header, reply_)) return false;
  underWay_ = false;
  return header.serial >= validFrom_;
}

bool WebGlSplatPath::splatSlice() {
  const double deadline = emscripten_get_now() + kSliceMs;
  while (!splatter_.splat(kPointsBetweenClockReads))
    if (emscripten_get_now() > deadline) return false;
  splatter_.finish();
  underWay_ = false;
  return true;
}

// What is being splatted is for an old size, dot or galaxy: the worker's
// reply to it is dropped when it comes; the page's own sums are cleared now.
void WebGlSplatPath::dropFrameUnderWay() {
  validFrom_ = nextSerial_;
  if (!underWay_ || inWorker()) return;
  splatter_.finish();
  underWay_ = false;
}

}  // namespace

std::unique_ptr<WebGlDrawing> makeWebGlSplatting(bool workerDraws) {
  return std::make_unique<WebGlSplatPath>(workerDraws);
}
