# quillary_test_areas: the one reset of every area (areas.cpp), a library of
# its own so that both the test fixtures (through quillary_test_support) and
# the fuzz targets, which build without GoogleTest, link the same code.
# Included by tests/support and by fuzz/targets.cmake; defined once.
if(NOT TARGET quillary_test_areas)
  add_library(quillary_test_areas STATIC ${CMAKE_CURRENT_LIST_DIR}/areas.cpp)
  target_include_directories(quillary_test_areas PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  foreach(area platform text services dialogs params contents subject_index text_jobs tools html editor classify catalog frame)
    target_link_libraries(quillary_test_areas PUBLIC quillary_${area})
  endforeach()
endif()
