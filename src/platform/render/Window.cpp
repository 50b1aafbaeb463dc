/*
 * Opens the SDL window with its GL context and ties both to one object's lifetime. Create takes a
 * reference on SDL's video subsystem, then makes the window, then the context, and each failing
 * step gives back what the earlier ones took before returning nullptr. The destructor undoes the
 * same steps in reverse. Between the two, Swap is the per-frame call, and the size getters ask SDL
 * afresh on each call, so they follow resizes.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/GlHost.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Screen.h"

namespace sl {
namespace {

bool IsHeadlessDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
          std::strcmp(driver, "evdev") == 0);
}

}  // namespace

bool Window::DisplayAvailable() {
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  // A non-empty variable decides alone, without asking GlHost: "x11" gives true, "dummy" gives
  // false. An empty one counts as unset.
  if (forced != nullptr && forced[0] != '\0') return !IsHeadlessDriver(forced);
  return GlHost::ScreenAvailable();
}

bool Window::ShowError(const std::string& title, const std::string& text) {
  // The null parent lets this work before any window exists.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  if (!options.offscreen && !DisplayAvailable()) {
    Log::Error("Window: no display to open a window on (no DISPLAY or WAYLAND_DISPLAY)");
    return nullptr;
  }
  // The video driver is chosen when the video subsystem starts; offscreen rendering needs
  // SDL's EGL-backed offscreen driver, which works with Mesa's software rasteriser.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    // Override priority makes the hint win over an SDL_VIDEODRIVER set in the environment. It is
    // reset right after the start, so it does not steer a later on-screen start.
    if (options.offscreen)
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (failed != 0) {
      Log::Error(std::string("Window: video does not start: ") + SDL_GetError());
      return nullptr;
    }
  } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {  // one more reference, released below
    Log::Error(std::string("Window: video does not start: ") + SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver is shared by the whole process, so a window of the other kind is refused: asking
  // for offscreen while "x11" runs compares true with false. The reference just taken is returned.
  if (options.offscreen != IsHeadlessDriver(driver)) {
    Log::Error(std::string("Window: video already runs on driver '") + (driver ? driver : "?") +
               "', cannot open " + (options.offscreen ? "an offscreen" : "an on-screen") +
               " window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }

  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both. The reset drops values left by an earlier window.
  SDL_GL_ResetAttributes();
  GlHost::RequestContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  // Each side falls back on its own: 0 x 700 opens as 540 x 700.
  const int width = options.width > 0 ? options.width : 540;
  const int height = options.height > 0 ? options.height : 960;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window == nullptr) {
    Log::Error(std::string("Window: cannot be opened: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    Log::Error(std::string("Window: no ") + GlHost::ContextName() + " context: " + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  if (std::string whyNot; !GlHost::ContextUsable(whyNot)) {
    Log::Error("Window: " + whyNot);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);

  std::unique_ptr<Window> made(new Window());
  made->window_ = window;
  made->context_ = context;
  made->windowId_ = SDL_GetWindowID(window);
  made->offscreen_ = options.offscreen;
  // glGetString needs a current context and may return null, which std::string must not be built
  // from.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  made->glDescription_ = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
  GpuContext::Began();
  // Screen gets pixels, not window coordinates; the two differ on high-DPI displays.
  Screen::Set(made->drawableWidth(), made->drawableHeight());
  Log::Info("Window: " + std::to_string(made->drawableWidth()) + "x" +
            std::to_string(made->drawableHeight()) + (options.offscreen ? " offscreen" : "") +
            ", OpenGL " + made->glDescription_);
  return made;
}

Window::~Window() {
  // Released by hand because members are destroyed after this body, when the context is already
  // gone.
  fences_.Release();
  GpuContext::Ended();
  auto* window = static_cast<SDL_Window*>(window_);
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() {
  fences_.BeforeSwap();
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
  fences_.AfterSwap();
  GlHost::Presented();
}

void Window::MakeCurrent() {
  // A context can be current on one thread at a time, so the thread holding it must call
  // ReleaseCurrent first.
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::ReleaseCurrent() { SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr); }

void Window::ToggleFullscreen() {
  if (offscreen_) return;
  auto* window = static_cast<SDL_Window*>(window_);
  const Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window, mode) != 0) {
    Log::Warning(std::string("Window: full screen switch failed: ") + SDL_GetError());
    return;
  }
  // Flipped only after SDL succeeds, so a failed switch leaves the next toggle asking for the same
  // mode.
  fullscreen_ = !fullscreen_;
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

}  // namespace sl
