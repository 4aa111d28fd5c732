# quillary_add_area(NAME SOURCES a.cpp ... DEPS other_area ...)
# One static library per area: quillary_<NAME>, include root src/.
# DEPS names exactly the areas whose headers the library includes; they form
# no cycle (scripts/check-layers, run by CTest, fails on either fault).
function(quillary_add_area name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(quillary_${name} STATIC ${A_SOURCES})
  target_include_directories(quillary_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS A_DEPS)
    target_link_libraries(quillary_${name} PUBLIC quillary_${dep})
  endforeach()
  if(A_LIBS)
    target_link_libraries(quillary_${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# The tests' own code is compiled with -Og whatever the build's optimisation:
# it is most of the build's compile time at -O2 and gains nothing from it,
# while the code under test (the areas, the programs) keeps the build's.
# QUILLARY_TEST_OPTIMIZATION sets another (scripts/coverage: -O0).
set(QUILLARY_TEST_OPTIMIZATION "-Og" CACHE STRING "Optimisation of the tests' own code")

# quillary_add_tests(NAME SOURCES a_test.cpp ... DEPS area ... [BROWSER_TESTS regex])
# One GoogleTest executable per area, run through CTest.
# BROWSER_TESTS matches the names (NAME.Suite.Test) of the tests that start
# headless Chromium. CTest runs them one at a time (RESOURCE_LOCK chromium)
# and counts each as two processors, so that a full `ctest -j N` never
# starves a browser of the CPU it needs to meet its deadlines; they carry the
# label "browser" (`ctest -L browser`). Their waits have short deadlines of
# their own; TIMEOUT only ends a run that hangs. Every other test gets
# QUILLARY_BROWSER_TEST=0, and a test with it that starts Chromium fails
# (tests/support/browser.hpp).
function(quillary_add_tests name)
  cmake_parse_arguments(A "" "BROWSER_TESTS" "SOURCES;DEPS;LIBS" ${ARGN})
  add_executable(${name}_tests ${A_SOURCES})
  target_compile_options(${name}_tests PRIVATE ${QUILLARY_TEST_OPTIMIZATION})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  foreach(dep IN LISTS A_DEPS)
    target_link_libraries(${name}_tests PRIVATE quillary_${dep})
  endforeach()
  target_link_libraries(${name}_tests PRIVATE quillary_test_support ${A_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
                       PROPERTIES ENVIRONMENT QUILLARY_BROWSER_TEST=0)
  if(A_BROWSER_TESTS)
    # The tests are discovered when CTest starts; this file, read after the
    # discovered list, marks the browser tests among them.
    set(marks "${CMAKE_CURRENT_BINARY_DIR}/${name}_browser_tests.cmake")
    file(WRITE "${marks}" "foreach(test IN LISTS ${name}_tests_TESTS)
  if(test MATCHES [==[${A_BROWSER_TESTS}]==])
    set_tests_properties(\"\${test}\" PROPERTIES RESOURCE_LOCK chromium PROCESSORS 2 LABELS browser
                         TIMEOUT 600 ENVIRONMENT QUILLARY_BROWSER_TEST=1)
  endif()
endforeach()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${marks}")
  endif()
endfunction()
