// TViewPort: the one window. It owns everything the running program has: the
// frame timer, the rendering context, the view state and the displayed galaxy.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/galaxy_link.h"
#include "app/gesture_model.h"
#include "app/hidden_pace.h"
#include "galaxy/galaxy_cloud.h"
#include "galaxy/pending_points.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/windows_names.h"
#include "render/view_state.h"

class TViewPort : public TForm {
 public:
  // Published: bound by name from the form resource.
  TTimer* Timer{};  // the frame clock, created by the form resource
  void TimerTimer(TObject* Sender);
  void FormCreate(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormMouseWheel(TObject* Sender, TShiftState Shift, int32_t WheelDelta, TPoint MousePos, bool& Handled);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void FormMouseCaptureLost(TObject* Sender);
  void FormTouch(TObject* Sender, const TTouch& Touch, TTouchAction Action);
  void FormDblClick(TObject* Sender);

  HGLRC glContext{};
  HDC deviceContext{};
  ViewState view{};
  GalaxyCloud galaxy;  // constructed after the resource load: defaults, then generate
  PendingPoints pendingPoints;  // the keys' generations, written before the next frame
  int32_t savedCount{};  // the count the hide key put aside
  GestureModel gestures;  // what the mouse and fingers do to the view
  HiddenPace hiddenPace;  // the timer's pace while nothing of the window shows
  bool renderingReady{};  // a context is current and the render state set
  bool setupFailed{};     // FormCreate could not set up rendering
  LinkValues publishedLink{};  // what the window's link last showed

  // The window is created by Application->CreateForm, zero-filled, on the heap.
  explicit TViewPort(TComponent* owner);

  bool setupPixelFormat(HDC dc);
  void initRenderState(int32_t width, int32_t height);
  void setupProjection(int32_t width, int32_t height);
  void buildStatusCaption();
  // A link's values replace those in force and the galaxy is rebuilt, as
  // after keys; the caption shows the result. The lines name what was left out.
  std::vector<std::string> openLink(std::string_view link);
  // The values in force, as a link where the window keeps one; once a tick,
  // and only when they changed.
  void publishLink();

  static const FormClass& formClass();

 private:
  void reportSetupFailure(const char* text);
  void regenerate();
  void toggleGalaxyShown();
  void wakeTicks();
};

// The one TViewPort; Application->CreateForm fills it.
extern TViewPort* mainWindow;
