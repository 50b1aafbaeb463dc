#include "content/RunKeepsAwake.h"

#include "platform/core/ScreenAwake.h"

namespace starlift {

void RunKeepsAwake::Reflect(sl::FieldVisitor& /*v*/) {}

void RunKeepsAwake::Start() { sl::ScreenAwake::Hold(true); }

void RunKeepsAwake::OnDestroy() { sl::ScreenAwake::Hold(false); }

}  // namespace starlift
