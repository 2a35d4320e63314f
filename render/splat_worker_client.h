// SplatWorker: the page's splatting off its main thread, in a worker running
// galaxy_splatter.js, which is handed the points when they change and a
// frame's camera when it is free. Messages only: no shared memory, which a
// page gets only from servers that send isolation headers.
#pragma once
#include <string>
#include <vector>

#include "render/splat_messages.h"

class SplatWorker {
 public:
  // False where the browser has no workers or refuses this one at once.
  bool start();
  // Where the page started a worker early for a program that draws points
  // after all, it ends.
  static void endUnused();
  bool running() const { return running_; }
  // True once, when the worker is found to have stopped: it could not load
  // (a missing file, WebAssembly it cannot compile) or failed. From then on
  // it is not running.
  bool stoppedNow();
  // Why it stopped, as it or the browser said; empty while it runs.
  std::string stopReason() const;
  // Ends the worker, as the program ends.
  void stop();
  void sendPoints(const std::vector<float>& points);
  void sendFrame(const SplatRequest& request);
  // The reply to the last frame sent, once it has come.
  bool takeReply(SplatReplyHeader& header, SplatPicture& picture);

 private:
  bool running_ = false;
};
