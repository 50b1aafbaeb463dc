/*
 * Ties one window to the shared scene and UI renderers: Open makes the window and has the shaders
 * prepared, Draw fills a frame at the window's current drawable size, and Present swaps it.
 */
#include "app/Display.h"

#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiRenderer.h"

namespace sl::app {

std::unique_ptr<Display> Display::Open(const WindowOptions& options) {
  auto window = Window::Create(options);
  if (!window) return nullptr;
  // The driver compiles the programs while the game makes its content.
  Renderer::PrepareShaders();
  UiRenderer::PrepareShaders();
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<Display>(new Display(std::move(window)));
}

// The body runs before window_ is destroyed, which keeps the window there for this call.
Display::~Display() { UiRenderer::Shutdown(); }

void Display::Draw() {
  Scene& scene = SceneManager::ActiveScene();
  const int width = window_->drawableWidth();
  const int height = window_->drawableHeight();
  Renderer::Render(scene, width, height);
  UiRenderer::Render(scene, width, height);
}

bool Display::SaveScreenshot(const std::string& path) const {
  return Screenshot::Write(path, window_->drawableWidth(), window_->drawableHeight());
}

void Display::Present() { window_->Swap(); }

int Display::drawCalls() const { return Renderer::stats().drawCalls; }

}  // namespace sl::app
