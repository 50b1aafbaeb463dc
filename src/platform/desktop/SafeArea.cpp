// A desktop window has no notch or rounded corners: nothing is kept clear.
#include "platform/render/SafeArea.h"

namespace sl {

ScreenInsets SafeArea::Read() { return {}; }

}  // namespace sl
