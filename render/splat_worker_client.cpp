// The page's side of the splatting worker. Messages take the form
// Emscripten's worker programs read ({funcName, callbackId, data}); a reply
// waits in Module.splatWorker until the next frame takes it, so no reply
// ever calls into the program while its loop is suspended.
#include "render/splat_worker_client.h"

#include <emscripten.h>

namespace {

// A worker that cannot load says so by its error event; one whose
// WebAssembly fails says so itself (app/splat_worker_pre.js). The page may
// have started it already (web/galaxy_page.js).
EM_JS(int, startSplatWorkerScript, (), {
  const early = Module.earlySplatWorker;
  Module.earlySplatWorker = null;
  let worker = early && early.worker;
  if (early && early.failed) {
    worker.terminate();
    return 0;
  }
  if (!worker) {
    if (typeof Worker !== 'function') return 0;
    try {
      worker = new Worker('galaxy_splatter.js');
    } catch (e) {
      return 0;
    }
  }
  const state = Module.splatWorker = { worker, reply: null, stopped: false, reason: "" };
  const stop = reason => {
    if (!state.stopped) state.reason = reason;
    state.stopped = true;
    worker.terminate();
  };
  worker.onmessage = e => {
    if (e.data.failed) stop(String(e.data.failed));
    else if (e.data.finalResponse) state.reply = e.data.data;
  };
  worker.onerror = e => { e.preventDefault(); stop(e.message || 'an error in the worker'); };
  worker.onmessageerror = () => stop('a message it could not read');
  return 1;
});

EM_JS(void, endEarlySplatWorker, (), {
  if (Module.earlySplatWorker) Module.earlySplatWorker.worker.terminate();
  Module.earlySplatWorker = null;
});

EM_JS(int, splatWorkerStopped, (), { return Module.splatWorker.stopped ? 1 : 0; });

EM_JS(void, splatWorkerStopReason, (char* text, int size), {
  stringToUTF8(Module.splatWorker ? Module.splatWorker.reason : "", text, size);
});

EM_JS(void, endSplatWorker, (), {
  Module.splatWorker.stopped = true;
  Module.splatWorker.worker.terminate();
});

// A copy of the bytes goes to the worker, which then owns it.
EM_JS(void, postToSplatWorker, (const char* name, const void* data, int size, int replies), {
  const copy = HEAPU8.slice(data, data + size);
  Module.splatWorker.worker.postMessage({ funcName: UTF8ToString(name), callbackId: replies ? 0 : -1, data: copy },
                                        [copy.buffer]);
});

EM_JS(int, splatWorkerReplySize, (), { return Module.splatWorker.reply ? Module.splatWorker.reply.length : -1; });

EM_JS(void, takeSplatWorkerReply, (void* header, int headerSize, void* pixels), {
  const reply = Module.splatWorker.reply;
  Module.splatWorker.reply = null;
  HEAPU8.set(reply.subarray(0, headerSize), header);
  HEAPU8.set(reply.subarray(headerSize), pixels);
});

}  // namespace

bool SplatWorker::start() { return running_ = startSplatWorkerScript() != 0; }

void SplatWorker::endUnused() { endEarlySplatWorker(); }

bool SplatWorker::stoppedNow() {
  if (!running_ || !splatWorkerStopped()) return false;
  running_ = false;
  return true;
}

std::string SplatWorker::stopReason() const {
  char reason[256] = "";
  if (!running_) splatWorkerStopReason(reason, sizeof reason);
  return reason;
}

void SplatWorker::stop() {
  if (running_) endSplatWorker();
  running_ = false;
}

void SplatWorker::sendPoints(const std::vector<float>& points) {
  postToSplatWorker("takePoints", points.data(), static_cast<int>(points.size() * sizeof(float)), 0);
}

void SplatWorker::sendFrame(const SplatRequest& request) {
  postToSplatWorker("splatFrame", &request, static_cast<int>(sizeof request), 1);
}

bool SplatWorker::takeReply(SplatReplyHeader& header, SplatPicture& picture) {
  const int size = splatWorkerReplySize();
  if (size < static_cast<int>(sizeof header)) return false;
  picture.pixels.resize(static_cast<size_t>(size) - sizeof header);
  takeSplatWorkerReply(&header, static_cast<int>(sizeof header), picture.pixels.data());
  picture.box = header.box;
  return true;
}
