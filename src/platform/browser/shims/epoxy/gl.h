// The browser build's stand-in for libepoxy: WebGL 2 through emscripten's OpenGL ES 3.0
// headers. Only the desktop's GlHost asks epoxy for a version.
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
