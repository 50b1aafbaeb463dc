// The desktop's storage: the file calls sync what they write, so every change is durable
// by the time they return.
#include "platform/files/StorageSync.h"

namespace sl {

void StorageSync::Changed() {}

bool StorageSync::Settled() { return true; }

void StorageSync::KeepStorage() {}

}  // namespace sl
