# Runs the layering check over the planted tree next to this file and expects exactly the
# planted faults: each back include named once, the allowed files never.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/tree "-DENGINE_MODULES=${ENGINE_MODULES}"
          "-DGAME_LAYERS=${GAME_LAYERS}" -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with back includes:\n${out}")
endif()
set(expected
    "engine/core/ReachesTheGame.h: includes game/state/PlayerStorage.h"
    "engine/math/ReachesCore.h: includes engine/core/Engine.h"
    "game/state/ReachesTheShop.h: includes game/shop/ShopController.h"
    "game/workshop/ReachesTheApp.cpp: includes app/CommandLine.h"
    "game/Loose.h: sits outside")
foreach(e IN LISTS expected)
  string(FIND "${out}" "layering: ${e}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${e}\n${out}")
  endif()
endforeach()
foreach(fine UsesLowerModules UsesEarlierLayers)
  if(out MATCHES "${fine}")
    message(FATAL_ERROR "an allowed include was reported (${fine}):\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "layering: 5 include")
  message(FATAL_ERROR "expected exactly five faults:\n${out}")
endif()
