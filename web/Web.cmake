# The browser build (emscripten): included by the top-level CMakeLists.txt when the toolchain
# is emscripten's. scripts/web-build.sh drives it.

# The browser toolchain's libc++ lacks a few C++20 library pieces the game uses; web/include
# fills them in from what it has.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The libraries are built static only, so their packages name their targets NAME::NAME-static:
# the game links them by their usual names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

set(VANTREL_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH
    "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are taken from for the page")

# Makes the target the page's script: TARGET.js and TARGET.wasm, with the assets and the
# fonts packed into TARGET.data at /assets (the folder beside the program, which runs at /).
function(vantrel_web_page target)
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  set(fonts ${VANTREL_WEB_FONTS})
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${source}/assets/*)
  # A "$" in a link option would reach emcc doubled: these names go through a response file.
  # SDL's own port adds the two helpers that resume the audio on the first touch and call back
  # into the game; a self-built SDL needs them asked for.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.rsp
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${packed};${source}/web/pre.js;${source}/web/library.js")
  target_link_options(${target} PRIVATE
    "@${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.rsp"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_vantrel_state_dump
    -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--pre-js ${source}/web/pre.js"
    "SHELL:--js-library ${source}/web/library.js"
    "SHELL:--preload-file ${source}/assets@/assets"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
endfunction()
