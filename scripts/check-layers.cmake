# The include rules of src/, run by CTest as the test "layers" (or by hand:
# cmake -DSOURCE_DIR=. -P scripts/check-layers.cmake). It reads every #include of src/ and
# fails, naming the file, on
#  - an include from the engine (src/platform) into the game;
#  - a Bullet, SDL, OpenGL, SQLite, emscripten or libcurl header outside the engine modules that wrap
#    it;
#  - an include between folders that runs up the order below, and every include cycle
#    between folders (listed as a chain of folders);
#  - a folder of src/ that the order does not name yet;
#  - for a program apart from the game (the board server): an include of a folder it may
#    not use, or any other folder including it.
# docs/ARCHITECTURE.md explains the order; keep the two the same.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-layers: pass -DSOURCE_DIR=<the repository>")
endif()

# Lowest first: a folder includes only itself and folders before it.
set(ORDER
  platform/core platform/files platform/prefs platform/physics platform/render
  platform/audio platform/net platform/desktop platform/browser platform/ui platform/input platform/ads
  platform/automation
  shared profile rocket hud world runsetup levels replay boards frontend content app)

# Programs apart from the game, outside the order: the folders each may include besides
# itself (what those include in turn is theirs), and no other folder includes them.
set(APART server)
set(server_MAY_INCLUDE platform/core platform/files replay)

# Third-party headers (an <include> matching the pattern) and the modules that may use them.
set(LIBRARIES Bullet SDL GL SQLite Emscripten Http Postgres Unicode Crypto Zlib curl)
set(Bullet_PATTERN "^(bt[A-Za-z]*\\.h|Bullet[A-Za-z]*/|LinearMath/)")
set(Bullet_MODULES platform/physics)
set(SDL_PATTERN "^SDL2?[/_.]")
set(SDL_MODULES platform/render platform/audio platform/input platform/desktop platform/browser)
set(GL_PATTERN "^(epoxy/|GL/|GLES[0-9]*/|EGL/|KHR/)")
set(GL_MODULES platform/render platform/ui platform/desktop platform/browser)
set(SQLite_PATTERN "^sqlite3")
set(SQLite_MODULES platform/prefs server)
set(Http_PATTERN "^httplib\\.h")
set(Http_MODULES server)
set(Postgres_PATTERN "^(pqxx/|libpq)")
set(Postgres_MODULES server)
set(Unicode_PATTERN "^unicode/")
set(Unicode_MODULES server)
set(Crypto_PATTERN "^openssl/")
set(Crypto_MODULES server)
set(Zlib_PATTERN "^zlib\\.h")
set(Zlib_MODULES replay server)
set(Emscripten_PATTERN "^emscripten")
set(Emscripten_MODULES platform/browser)
set(curl_PATTERN "^curl/")
set(curl_MODULES platform/desktop)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(SRC "${SOURCE_DIR}/src")
set(PROBLEMS "")

# The folder a path under src/ belongs to: platform/<module> for the engine, else the first
# directory.
function(folder_of path out)
  if(path MATCHES "^platform/([^/]+)/")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE FILES RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.cc")
list(SORT FILES)
set(FOLDERS "")
foreach(file ${FILES})
  folder_of("${file}" from)
  if(from STREQUAL "")
    list(APPEND PROBLEMS "src/${file}: a file directly in src/ belongs to no folder")
    continue()
  endif()
  list(APPEND FOLDERS "${from}")
  list(FIND ORDER "${from}" fromRank)
  file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      foreach(library ${LIBRARIES})
        if(header MATCHES "${${library}_PATTERN}")
          list(FIND ${library}_MODULES "${from}" allowed)
          if(allowed EQUAL -1)
            string(REPLACE ";" ", " owners "${${library}_MODULES}")
            list(APPEND PROBLEMS
              "src/${file}: <${header}> is a ${library} header, which only ${owners} may include")
          endif()
        endif()
      endforeach()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      folder_of("${header}" to)
      if(to STREQUAL "" OR NOT EXISTS "${SRC}/${header}")
        list(APPEND PROBLEMS "src/${file}: \"${header}\" is not a file of src/ (write includes from src/)")
        continue()
      endif()
      if(to STREQUAL from)
        continue()
      endif()
      if(to IN_LIST APART)
        list(APPEND PROBLEMS "src/${file}: \"${header}\" is of ${to}, a program apart that nothing else includes")
        continue()
      endif()
      if(from IN_LIST APART)
        if(NOT to IN_LIST ${from}_MAY_INCLUDE)
          string(REPLACE ";" ", " may "${${from}_MAY_INCLUDE}")
          list(APPEND PROBLEMS "src/${file}: ${from} includes \"${header}\" of ${to}, but it may include only ${may}")
        endif()
        continue()
      endif()
      if(from MATCHES "^platform/" AND NOT to MATCHES "^platform/")
        list(APPEND PROBLEMS "src/${file}: the engine includes game code, \"${header}\"")
        continue()
      endif()
      # Edges between folders, for the cycle search.
      set_property(GLOBAL APPEND PROPERTY "EDGES_${from}" "${to}")
      set_property(GLOBAL APPEND PROPERTY "WHY_${from}_${to}" "src/${file}")
      list(FIND ORDER "${to}" toRank)
      if(fromRank GREATER -1 AND toRank GREATER fromRank)
        list(APPEND PROBLEMS "src/${file}: ${from} includes \"${header}\" of ${to}, which sits above it")
      endif()
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES FOLDERS)
foreach(folder ${FOLDERS})
  list(FIND ORDER "${folder}" rank)
  if(rank EQUAL -1 AND NOT folder IN_LIST APART)
    list(APPEND PROBLEMS
      "src/${folder}/: a folder the order does not name (add it to ORDER here and to docs/ARCHITECTURE.md)")
  endif()
endforeach()

# Every cycle between folders, found by a depth-first walk: meeting a folder that is still on
# the walk's path closes a cycle, reported from that folder round to itself.
set_property(GLOBAL PROPERTY CYCLES "")
function(visit folder path)
  set_property(GLOBAL PROPERTY "STATE_${folder}" open)
  list(APPEND path "${folder}")
  get_property(targets GLOBAL PROPERTY "EDGES_${folder}")
  if(targets)
    list(REMOVE_DUPLICATES targets)
  endif()
  foreach(to ${targets})
    get_property(state GLOBAL PROPERTY "STATE_${to}")
    if(state STREQUAL "open")
      list(FIND path "${to}" start)
      list(SUBLIST path ${start} -1 loop)
      list(APPEND loop "${to}")
      string(REPLACE ";" " -> " chain "${loop}")
      get_property(why GLOBAL PROPERTY "WHY_${folder}_${to}")
      list(GET why 0 example)
      set_property(GLOBAL APPEND PROPERTY CYCLES "include cycle ${chain} (closed by ${example})")
    elseif(NOT state)
      visit("${to}" "${path}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "STATE_${folder}" done)
endfunction()
foreach(folder ${FOLDERS})
  get_property(state GLOBAL PROPERTY "STATE_${folder}")
  if(NOT state)
    visit("${folder}" "")
  endif()
endforeach()
get_property(cycles GLOBAL PROPERTY CYCLES)
list(APPEND PROBLEMS ${cycles})

if(PROBLEMS)
  list(LENGTH PROBLEMS count)
  string(REPLACE ";" "\n  " listing "${PROBLEMS}")
  string(REPLACE ";" " " order "${ORDER}")
  message(FATAL_ERROR "The include rules of src/ are broken (${count}):\n  ${listing}\n"
    "Allowed order, lowest first: ${order}; apart from it: ${APART}")
endif()
list(LENGTH FILES fileCount)
message(STATUS "Include rules hold for ${fileCount} files of src/")
