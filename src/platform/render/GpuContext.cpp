/*
 * Gives each new context a fresh number, never one used before.
 */
#include "platform/render/GpuContext.h"

namespace sl {

void GpuContext::Began() { generation_ = ++counter_; }

void GpuContext::Ended() { generation_ = 0; }

}  // namespace sl
