/*
 * Hands the registration of the game's content to ContentRegistry.
 */
#include "content/Scenes.h"

#include "content/ContentRegistry.h"

namespace sl::content {

void RegisterScenes() { starlift::ContentRegistry::RegisterAll(); }

}  // namespace sl::content
