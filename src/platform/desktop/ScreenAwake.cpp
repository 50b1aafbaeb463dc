// SDL keeps the screen saver off while its window is open: nothing to do.
#include "platform/core/ScreenAwake.h"

namespace sl {

void ScreenAwake::Hold(bool /*awake*/) {}

}  // namespace sl
