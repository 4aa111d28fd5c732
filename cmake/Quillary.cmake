# quillary_add_area(NAME SOURCES a.cpp ... DEPS other_area ...)
# One static library per area: quillary_<NAME>, include root src/.
# Areas may call each other both ways (the program shares state through
# area structs), so DEPS may form cycles; CMake repeats static libraries
# on the link line for that.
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
  set_target_properties(quillary_${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# quillary_add_tests(NAME SOURCES a_test.cpp ... DEPS area ...)
# One GoogleTest executable per area, run through CTest.
function(quillary_add_tests name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_executable(${name}_tests ${A_SOURCES})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  foreach(dep IN LISTS A_DEPS)
    target_link_libraries(${name}_tests PRIVATE quillary_${dep})
  endforeach()
  target_link_libraries(${name}_tests PRIVATE quillary_test_support ${A_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}.")
endfunction()
