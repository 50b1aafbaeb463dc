// WebGL 2 (OpenGL ES 3.0) on the page's canvas.
#include "platform/render/GlHost.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/render/ShaderDialect.h"

namespace sl {
namespace {
EM_JS(void, starlift_frame_presented, (), {
  if (Module.starliftFramePresented) Module.starliftFramePresented();
});
}  // namespace

bool GlHost::ScreenAvailable() { return true; }

void GlHost::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

const char* GlHost::ContextName() { return "WebGL 2"; }

// The build only makes WebGL 2 contexts (MIN_WEBGL_VERSION=2): one that exists is enough.
bool GlHost::ContextUsable(std::string&) { return true; }

std::string GlHost::ShaderSource(const std::string& glsl330) { return ShaderDialect::ToEs300(glsl330); }

void GlHost::Presented() {
  static bool first = true;
  if (!first) return;
  first = false;
  starlift_frame_presented();
}

// A frame is drawn per animation frame, and WebGL's fences signal only once the page's
// task has ended: a wait inside the frame could never end early.
bool GlHost::PacesFrames() { return true; }

}  // namespace sl
