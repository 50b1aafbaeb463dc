# The browser build (emscripten): the libraries in place of the desktop's pkg-config ones, and
# the link settings of the page's program. Included by the top CMakeLists when the toolchain
# is emscripten's (see scripts/web-build).
#   STARLIFT_WEB_DEPS  the folders scripts/web-deps built SDL2, Bullet, SQLite and zlib into

set(STARLIFT_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(STARLIFT_BROWSER_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/browser)

# Emscripten 3.1.6's libc++ 13 lacks <coroutine>, std::bit_cast and floating-point to_chars:
# small shims.
# Exceptions are WebAssembly's own (every current browser has them): emscripten's older
# JavaScript-based ones route every call that may unwind through JavaScript, which made the
# physics step about 1.8 times the desktop's instead of 1.3, and slowed the start.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine
  "SHELL:-isystem ${STARLIFT_BROWSER_DIR}/shims")
add_link_options(-fwasm-exceptions)

# Size over speed for the download, except where the time goes: most of the code runs now
# and then (menus, saves, the command line, automation), and -Oz cuts the wasm by a tenth.
# The modules a frame runs through, and the content that paints the planets and makes the
# sounds at the start, keep -O3 (starlift_browser_program).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(STARLIFT_WEB_FAST_MODULES starlift_core starlift_physics starlift_render starlift_audio
  starlift_ui)
# The link's own optimizer at -O3: at -Oz it inlines less and the physics step is 10% slower.
add_link_options(-O3)
set(STARLIFT_WEB_FAST_SOURCES ${CMAKE_SOURCE_DIR}/src/content/GameSounds.cpp
  ${CMAKE_SOURCE_DIR}/src/content/MenuSounds.cpp ${CMAKE_SOURCE_DIR}/src/content/PlanetTemplates.cpp)

function(starlift_web_library target folder include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${folder}/${include})
  set(libs "")
  foreach(lib ${ARGN})
    list(APPEND libs ${folder}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()

foreach(folder ${STARLIFT_WEB_DEPS})
  get_filename_component(name ${folder} NAME)
  if(NOT EXISTS ${folder}/.done)
    message(FATAL_ERROR "${folder} is not a finished library build (scripts/web-deps)")
  endif()
  if(name MATCHES "^libsdl2-")
    starlift_web_library(PkgConfig::SDL2 ${folder} include/SDL2 SDL2)
  elseif(name MATCHES "^bullet-")
    starlift_web_library(PkgConfig::BULLET ${folder} include/bullet BulletDynamics
      BulletCollision LinearMath)
  elseif(name MATCHES "^sqlite3-")
    starlift_web_library(PkgConfig::SQLITE3 ${folder} include sqlite3)
  elseif(name MATCHES "^zlib-")
    starlift_web_library(ZLIB::ZLIB ${folder} include z)
  endif()
endforeach()
foreach(target PkgConfig::SDL2 PkgConfig::BULLET PkgConfig::SQLITE3 ZLIB::ZLIB)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "STARLIFT_WEB_DEPS names no ${target} build (scripts/web-deps)")
  endif()
endforeach()

# WebGL 2 comes with emscripten's GLES 3 headers; the shim folder has an epoxy/gl.h for them.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

# Debian's header-only libraries, seen through a folder of their own: /usr/include as a whole
# would put glibc's headers in front of emscripten's.
set(headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${headers})
foreach(dir nlohmann glm CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${headers}/${dir} SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${headers})
endforeach()
set(STB_INCLUDE_DIR ${headers}/stb)

# The fonts, cut down to the characters the game can show, packed into starlift.data.
set(STARLIFT_FONT_DIR /fonts)
set(font_dir ${CMAKE_BINARY_DIR}/fonts)
set(font_files "")
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out ${font_dir}/${font}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND pyftsubset /usr/share/fonts/truetype/dejavu/${font}.ttf
      --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+20AC,U+2190-2193,U+FFFD
      --no-hinting --desubroutinize --output-file=${out}
    DEPENDS /usr/share/fonts/truetype/dejavu/${font}.ttf
    COMMENT "Cutting ${font} down to the game's characters")
  list(APPEND font_files ${out})
endforeach()
add_custom_target(starlift_fonts DEPENDS ${font_files})

# The page's program: WebGL 2 only, a heap that grows, IndexedDB for the data folder, the glue
# of src/platform/browser in front, and the fonts as preloaded files.
function(starlift_browser_program target)
  add_dependencies(${target} starlift_fonts)
  foreach(module ${STARLIFT_WEB_FAST_MODULES})
    target_compile_options(${module} PRIVATE -O3)
  endforeach()
  set_source_files_properties(${STARLIFT_WEB_FAST_SOURCES} PROPERTIES COMPILE_OPTIONS -O3)
  set(glue ${STARLIFT_BROWSER_DIR}/storage.js ${STARLIFT_BROWSER_DIR}/page-hooks.js ${STARLIFT_BROWSER_DIR}/http.js)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3
    # WebGL 2 itself has all the renderer uses; enabling every extension slows the start.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap
    # What SDL's audio and main loop call in emscripten's JavaScript library, which our
    # own SDL build does not declare (a file: the names start with "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${STARLIFT_WEB_DIR}/library-functions.json
    -lidbfs.js
    "SHELL:--pre-js ${STARLIFT_BROWSER_DIR}/storage.js"
    "SHELL:--pre-js ${STARLIFT_BROWSER_DIR}/page-hooks.js"
    "SHELL:--pre-js ${STARLIFT_BROWSER_DIR}/http.js"
    "SHELL:--preload-file ${font_dir}@/fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${glue} ${font_files})
endfunction()
