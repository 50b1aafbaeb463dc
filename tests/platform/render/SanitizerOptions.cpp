// Under AddressSanitizer only. Mesa's software GL driver keeps a few allocations until the
// process ends, but it is unloaded before the leak check runs, so the check would blame
// those bytes on every drawing test. Keeping the driver loaded (never unloaded) leaves
// them reachable; leaks of our own code are still reported.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool driverPinned = [] {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                           "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                           "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
    if (dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) != nullptr) return true;
  return false;
}();

}  // namespace
#endif
