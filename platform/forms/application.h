// The application object: initialisation, form creation, the message loop
// that dispatches window events and timer ticks one at a time, and the
// report of an exception.
#pragma once
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/window_layer.h"

class TApplication : public TComponent {
 public:
  TApplication() : TComponent(nullptr) {}
  ~TApplication() override;

  // Where the main form's window goes, before Initialize: on some systems a
  // placement has a window backend of its own (a window another program made).
  void SetPlacement(const WindowPlacement& placement);

  // Opens the display through the window backend; throws Exception if it cannot.
  void Initialize();

  // Allocates a zero-filled T on the heap, runs its constructor, raises its
  // create event, then stores it in place. The first form is the main form.
  template <class T>
  void CreateForm(T*& place);

  // Shows the main form, then dispatches events and ticks until it has closed.
  void Run();

  // Shows the message: on standard error, and in a box when one can be shown
  // and someone is there to answer it (not at a screen saver).
  void ShowException(const Exception& e);

  TForm* MainForm() const { return mainForm_; }
  // When the event being handled happened (when the tick being handled
  // fired), in microseconds on the window backend's clock: input is timed by
  // the window system where it says, and ticks and input share the clock.
  int64_t MessageTimeUs() const { return messageTimeUs_; }
  void SetIcon(const IconImage& icon) { icon_ = icon; }
  const IconImage& Icon() const { return icon_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // Destroys every form; the next one created becomes the main form.
  void DestroyForms();

  void AddTimer(TTimer* timer) { timers_.push_back(timer); }
  void RemoveTimer(TTimer* timer);

 private:
  struct FormDeleter {
    void operator()(TForm* form) const;
  };

  // Memory for a form, all zeros: its fields start so.
  static void* zeroedFormMemory(std::size_t size);
  void adoptForm(TForm* form);
  TTimer* nextTimer() const;
  int64_t workOffDue();
  void dispatch(const WindowEvent& event);
  void idle();

  std::vector<std::unique_ptr<TForm, FormDeleter>> forms_;
  std::vector<TTimer*> timers_;
  EventQueue events_;
  TForm* mainForm_ = nullptr;
  int64_t messageTimeUs_ = 0;
  WindowPlacement placement_;
  IconImage icon_;
  std::string title_ = "Galaxy";
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& place) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "CreateForm cannot align this form class");
  void* memory = zeroedFormMemory(sizeof(T));
  if (!memory) throw std::bad_alloc();
  T* form = nullptr;
  try {
    form = new (memory) T(this);
  } catch (...) {
    std::free(memory);
    throw;
  }
  adoptForm(form);
  // Fields and the create event come after the whole constructor has run.
  form->AfterConstruction();
  form->DoCreate();
  place = form;
}
