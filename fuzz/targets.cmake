# The fuzz targets and what each links; shared by the fuzz build (fuzz/) and
# the corpus replay (tests/fuzz/). A target joins when its areas are built.
set(QUILLARY_FUZZ_TARGETS)
foreach(target param_file)
  list(APPEND QUILLARY_FUZZ_TARGETS ${target})
endforeach()

# Every target links every area: the areas call each other both ways, and the
# harness puts all of their values back between runs.
function(quillary_fuzz_link executable target)
  target_include_directories(${executable} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
  foreach(area platform text params contents subject_index html tools editor templates catalog frame)
    if(TARGET quillary_${area})
      target_link_libraries(${executable} PRIVATE quillary_${area})
    endif()
  endforeach()
  if(target STREQUAL "djvu_outline" OR target STREQUAL "pdf_outline")
    target_link_libraries(${executable} PRIVATE quillary_companions)
  endif()
endfunction()
