# Helpers shared by every target: warnings, library and test definitions.

function(vistamo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  # GCC 12's optimiser reports overlapping copies inside std::string that cannot happen
  # (a known false -Wrestrict); every other warning stays on.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VISTAMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One static library per folder of src/, named vistamo_<folder>. Sources are every .cpp of the
# folder; DEPS lists what it may use, which is the layering rule of the project.
function(vistamo_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(vistamo_${folder} STATIC ${sources} ${headers})
  target_include_directories(vistamo_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vistamo_${folder} PUBLIC ${ARG_DEPS})
  set_target_properties(vistamo_${folder} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  vistamo_warnings(vistamo_${folder})
endfunction()

# One GoogleTest executable per tested folder: every .cpp in the calling folder.
function(vistamo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} vistamo_testsupport GTest::gtest GTest::gmock)
  vistamo_warnings(${name}_tests)
  gtest_discover_tests(${name}_tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit
    DISCOVERY_TIMEOUT 60)
endfunction()

# A libFuzzer target, and a short run of it as a test. Seeds come from tests/fuzz/corpus/<name>.
function(vistamo_fuzzer name)
  # LONG_RUNS_ONLY: no short run in the tests, only scripts/fuzz.
  cmake_parse_arguments(ARG "LONG_RUNS_ONLY" "SECONDS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  vistamo_warnings(${name})
  add_dependencies(fuzzers ${name})
  if(ARG_LONG_RUNS_ONLY)
    return()
  endif()
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  add_test(NAME fuzz.${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1
            ${PROJECT_SOURCE_DIR}/scripts/run-fuzzer $<TARGET_FILE:${name}> ${ARG_SECONDS} ${corpus} ${seeds})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
