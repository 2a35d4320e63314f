// The form library's basic types: objects, components and the event handler
// types; rectangles, shift state, mouse buttons, touches and the exception
// class come from the window layer below.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/window_types.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner) : owner_(owner) {}
  TComponent* Owner() const { return owner_; }

 private:
  TComponent* owner_;
};

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Event handler types, bound by name from a form resource.
using TNotifyEvent = std::function<void(TObject* sender)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;
using TMouseWheelEvent =
    std::function<void(TObject* sender, TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled)>;
// x and y in device pixels of the client area.
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int32_t x, int32_t y)>;
using TTouchEvent = std::function<void(TObject* sender, const TTouch& touch, TTouchAction action)>;
