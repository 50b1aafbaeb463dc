# cmake -P (SITE, PAGE, GAME: the build folder, ICONS: the drawn icons): copies the page, the game and the icons into SITE and writes the service worker
# with the list of files and a version made of their contents (a new build replaces the
# offline copy; an unchanged one keeps it).
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
foreach(file index.html page.css page.js tabs.js manifest.json)
  file(COPY ${PAGE}/${file} DESTINATION ${SITE})
endforeach()
foreach(file starlift.js starlift.wasm starlift.data)
  file(COPY ${GAME}/${file} DESTINATION ${SITE})
endforeach()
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
# downloaded twice).
set(list "")
foreach(name ${names})
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND digest "${name}:${sum};")
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "'${name}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 STARLIFT_SITE_VERSION)
set(STARLIFT_SITE_FILES ${list})
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)
