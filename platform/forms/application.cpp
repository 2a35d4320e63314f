// The message loop. Ticks are deadlines inside it: it waits for the next
// event no longer than the earliest armed timer allows, and works off every
// waiting event before a tick.
#include "platform/forms/application.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "platform/platform.h"
#include "platform/forms/runtime.h"

namespace {
TApplication g_application;
}

TApplication* Application = &g_application;

TApplication::~TApplication() { DestroyForms(); }

void TApplication::SetPlacement(const WindowPlacement& placement) {
  placement_ = placement;
  choosePlatformFor(placement);
}

void TApplication::Initialize() {
  windowBackend().initialize();
  FormatSettings = userFormatSettings();
}

void TApplication::FormDeleter::operator()(TForm* form) const {
  form->~TForm();
  std::free(form);
}

#ifdef __EMSCRIPTEN__
namespace {

// Apart from the allocation, so that the two are not taken back for a calloc.
[[gnu::noinline]] void fillWithZeros(void* memory, std::size_t size) { std::memset(memory, 0, size); }

}  // namespace
#endif

// On the desktop calloc takes pages the system hands over zero-filled and
// touches them only as they are written, so the viewer's 24 MB galaxy record
// costs nothing until used. In WebAssembly calloc zeroes every byte, which
// makes the engine commit every page (35 ms for the viewer's form on the
// page's thread). But WebAssembly's memory starts as zeros and its allocator
// never gives memory back below the break (it cannot trim), so what lies at
// or past the break before the allocation has never been written: only the
// part below it is filled.
void* TApplication::zeroedFormMemory(std::size_t size) {
#ifdef __EMSCRIPTEN__
  const auto neverWritten = reinterpret_cast<std::uintptr_t>(sbrk(0));
  void* memory = std::malloc(size);
  const auto start = reinterpret_cast<std::uintptr_t>(memory);
  if (memory && start < neverWritten) fillWithZeros(memory, std::min<std::uintptr_t>(size, neverWritten - start));
  return memory;
#else
  return std::calloc(1, size);
#endif
}

void TApplication::adoptForm(TForm* form) {
  forms_.emplace_back(form);
  if (mainForm_) return;
  mainForm_ = form;
  form->SetPlacement(placement_);
}

void TApplication::DestroyForms() {
  forms_.clear();
  mainForm_ = nullptr;
}

void TApplication::RemoveTimer(TTimer* timer) { std::erase(timers_, timer); }

TTimer* TApplication::nextTimer() const {
  TTimer* next = nullptr;
  for (TTimer* timer : timers_)
    if (timer->Armed() && (!next || timer->DueAt() < next->DueAt())) next = timer;
  return next;
}

void TApplication::dispatch(const WindowEvent& event) {
  messageTimeUs_ = event.timeUs;
  if (!event.window) {  // a request for the whole program, such as SIGINT
    if (event.kind == WindowEvent::Kind::Close && mainForm_) mainForm_->Close();
    return;
  }
  for (const auto& form : forms_)
    if (!form->Closed() && form->Handle() == event.window) return form->HandleEvent(event);
}

void TApplication::Run() {
  if (!mainForm_ || mainForm_->Closed()) return;
  mainForm_->Show();
  WindowBackend& backend = windowBackend();
  backend.setDueWork([this] { return workOffDue(); });
  WindowEvent event;
  while (!mainForm_->Closed()) {
    const int64_t wait = workOffDue();
    if (!mainForm_->Closed() && events_.take(backend, wait, event)) dispatch(event);
  }
  backend.setDueWork(nullptr);
  events_.clear();
}

// Every waiting event before the next tick: handling one costs little, and
// a close or a minimise is seen before any frame is drawn. Returns the wait
// until the next tick, negative for none.
int64_t TApplication::workOffDue() {
  WindowBackend& backend = windowBackend();
  WindowEvent event;
  while (!mainForm_->Closed()) {
    if (events_.take(backend, 0, event)) {
      dispatch(event);
      continue;
    }
    idle();
    TTimer* timer = nextTimer();
    if (!timer) return -1;
    const int64_t now = backend.nowUs();
    if (timer->DueAt() > now) return timer->DueAt() - now;
    messageTimeUs_ = now;
    timer->Fire();
  }
  return -1;
}

// The queue is empty: what the events left for the screen goes there now.
void TApplication::idle() {
  for (const auto& form : forms_)
    if (!form->Closed()) form->ShowCaption();
}

void TApplication::ShowException(const Exception& e) {
  windowBackend().endIfDisplayLost();
  std::fprintf(stderr, "galaxy: %s\n", e.what());
  // Nobody at a screen saver answers a box (a preview whose window has
  // gone, a host's window that is not there): standard error has it all.
  if (takesInput(placement_)) windowBackend().showMessageBox(e.what(), title_);
}
