# The layer check on small trees: each case is one file and one include; a fault must fail the
# check naming the file, a sound include must pass. Inside the engine, a module includes only
# the modules below it in the engine's order (core, physics, audio, ui, render, anim).
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DWORK=<scratch dir> -P tests/CheckLayersTest.cmake
set(cases
  "engine/core/A.h|#include \"game/run/Bird.h\"|fail"
  "engine/core/A.h|#include \"engine/sdl/SdlBackend.h\"|fail"
  "platform/store/A.h|#include \"engine/core/Engine.h\"|fail"
  "game/run/A.cpp|#include \"app/GameRunner.h\"|fail"
  "game/run/A.cpp|#include \"platform/sdl/PngWriter.h\"|fail"
  "game/run/A.cpp|#include <SDL.h>|fail"
  "app/A.cpp|#include <SDL2/SDL.h>|fail"
  "engine/render/A.cpp|#include <box2d/box2d.h>|fail"
  "engine/core/A.cpp|#include \"engine/ui/Button.h\"|fail"
  "engine/core/A.h|#include \"engine/anim/Animator.h\"|fail"
  "engine/ui/A.cpp|#include \"engine/render/Sprite.h\"|fail"
  "engine/physics/A.cpp|#include \"engine/audio/AudioSource.h\"|fail"
  "engine/render/A.cpp|#include \"engine/anim/Animator.h\"|fail"
  "engine/input/A.cpp|#include \"engine/core/Engine.h\"|fail"
  "engine/A.cpp|#include \"engine/core/Engine.h\"|fail"
  "engine/core/A.cpp|#include <sqlite3.h>|fail"
  "tools/A.cpp|#include <string>|fail"
  "game/run/A.cpp|#include \"engine/physics/Rigidbody2D.h\"|pass"
  "engine/render/A.cpp|#include \"engine/ui/Canvas.h\"|pass"
  "engine/anim/A.cpp|#include \"engine/render/Sprite.h\"|pass"
  "engine/ui/A.cpp|#include \"engine/core/ImageAssets.h\"|pass"
  "engine/physics/A.cpp|#include \"platform/core/Log.h\"|pass"
  "engine/sdl/A.cpp|#include <SDL.h>|pass"
  "engine/physics/A.cpp|#include <box2d/box2d.h>|pass"
  "platform/sdl/A.cpp|#include \"platform/device/DataDir.h\"|pass"
  "app/A.cpp|#include \"engine/sdl/SdlBackend.h\"|pass")
set(failed "")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 expect)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/src/${file} "${include}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(expect STREQUAL "fail" AND (rc EQUAL 0 OR NOT err MATCHES "src/${file}"))
    list(APPEND failed "${file} with ${include}: passed, or the message names no file:\n${err}")
  elseif(expect STREQUAL "pass" AND NOT rc EQUAL 0)
    list(APPEND failed "${file} with ${include}: refused:\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "${text}")
endif()
