#pragma once
// The physics world's warning about a broken component: one line per component, once
// (private to the physics module).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sl {

inline void WarnOnce(bool& warned, const Component& c, const char* what) {
  if (warned) return;
  warned = true;
  Log::Warning(std::string("Physics: ") + c.TypeName() + " on '" + c.gameObject().path() + "' " + what);
}

}  // namespace sl
