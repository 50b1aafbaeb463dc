# cmake -P (SITE, PAGE, GAME: the build folder, ICONS: the drawn icons): copies the page, the game and the icons into SITE and writes the service worker
# with the list of files and a version made of their contents (a new build replaces the
# offline copy; an unchanged one keeps it).
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
foreach(file index.html page.css tabs.js manifest.json)
  file(COPY ${PAGE}/${file} DESTINATION ${SITE})
endforeach()
foreach(file starlift.js starlift.wasm starlift.data)
  file(COPY ${GAME}/${file} DESTINATION ${SITE})
endforeach()
# The page's loading bar counts the two large files' bytes against their sizes.
file(SIZE ${SITE}/starlift.wasm STARLIFT_WASM_BYTES)
file(SIZE ${SITE}/starlift.data STARLIFT_DATA_BYTES)
configure_file(${PAGE}/page.js ${SITE}/page.js @ONLY)
# ICONS/<size>/starlift.png -> icon-<size>.png
file(GLOB icons ${ICONS}/*/starlift.png)
foreach(icon ${icons})
  get_filename_component(dir ${icon} DIRECTORY)
  get_filename_component(size ${dir} NAME)
  configure_file(${icon} ${SITE}/icon-${size}.png COPYONLY)
endforeach()

file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
set(digest "")
# The folder itself is not listed: the worker answers it with index.html (else that would be
# downloaded twice). Nor is the large icon: it is the browser's, for the home screen and the
# splash, fetched by it when it installs the game; the page never shows it.
set(list "")
foreach(name ${names})
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND digest "${name}:${sum};")
  if(name STREQUAL "icon-512.png")
    continue()
  endif()
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "'${name}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 STARLIFT_SITE_VERSION)
set(STARLIFT_SITE_FILES ${list})
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)
# No boards unless the deployment says where they are (`make serve` writes its own); the
# file stays out of the offline copy, so a changed one is read at the next start.
file(WRITE ${SITE}/config.json "{}\n")
