# tw_module(<target> [DEPS ...]): a static library from every .cpp below the
# current folder (an interface library while a module has headers only).
function(tw_module target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${A_DEPS} tw_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_DEPS})
  endif()
endfunction()

# tw_test_suite(<name> DIR <folder> DEPS ... [SERIAL]): one GoogleTest program from
# every .cpp in a tests/ folder, registered with CTest. SERIAL suites run with no other
# test beside them: they boot the whole game, whose connectivity and remote answers come
# from background threads in real time while the fixed-step frames race ahead.
function(tw_test_suite name)
  cmake_parse_arguments(A "SERIAL" "DIR" "DEPS" ${ARGN})
  set(serial FALSE)
  if(A_SERIAL)
    set(serial TRUE)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} tw_test_harness GTest::gtest GTest::gmock GTest::gtest_main tw_warnings)
  # Test names are the suites' own readable case names, never a printed parameter value
  # (a struct prints as its bytes, pointers included, and would rename the test every build).
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "TW_ASSETS=${PROJECT_SOURCE_DIR}/assets" RUN_SERIAL ${serial}
                       DISCOVERY_TIMEOUT 60)
endfunction()
