// OpenGL 3.3 core through libepoxy on a desktop session (X11 or Wayland).
#include "platform/render/GlHost.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace sl {
namespace {
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}
}  // namespace

// Only the environment is read here; no connection to a display is tried.
bool GlHost::ScreenAvailable() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

void GlHost::RequestContext() {
  // SDL uses these attributes when it creates the window and context, so they have to be set
  // before that.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}

const char* GlHost::ContextName() { return "OpenGL 3.3 core"; }

bool GlHost::ContextUsable(std::string& whyNot) {
  // epoxy gives ten times the major version plus the minor, so 4.6 is 46 and 2.1 fails as 21. It
  // needs a current context.
  const int version = epoxy_gl_version();
  if (version >= 33) return true;
  whyNot = "the OpenGL driver offers version " + std::to_string(version / 10) + "." +
           std::to_string(version % 10) + ", 3.3 is needed";
  return false;
}

std::string GlHost::ShaderSource(const std::string& glsl330) { return glsl330; }

void GlHost::Presented() {}

// An offscreen swap neither shows nor waits, and drivers queue frames: the window fences them.
bool GlHost::PacesFrames() { return false; }

}  // namespace sl
