#pragma once
// The scenes' wiring of buttons to handlers. A handler is reached through a weak
// reference, so a click after its object has gone does nothing.
#include <utility>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace starlift {

class ButtonWiring {
 public:
  /// A click calls target.method().
  template <class T>
  static void OnClick(sl::Button& button, T& target, void (T::*method)()) {
    button.onClick.Add([ref = sl::Ref<T>(&target), method] {
      if (T* t = ref.Get()) (t->*method)();
    });
  }
  /// A click calls fn(target) while the target exists.
  template <class T, class Fn>
  static void OnClickDo(sl::Button& button, T& target, Fn fn) {
    button.onClick.Add([ref = sl::Ref<T>(&target), fn = std::move(fn)] {
      if (T* t = ref.Get()) fn(*t);
    });
  }
};

}  // namespace starlift
