# The fuzz targets and what each needs; shared by the fuzz build (fuzz/) and
# the corpus replay (tests/fuzz/). A target joins when the libraries it
# drives are built.
set(QUILLARY_FUZZ_TARGETS)
foreach(entry
    "param_file:quillary_params"
    "replace_table:quillary_text_jobs"
    "volume_numbers:quillary_text_jobs"
    "keyword_lists:quillary_classify"
    "topic_classification:quillary_classify"
    "year_classification:quillary_classify"
    "contents:quillary_contents"
    "contents_editor:quillary_editor"
    "index_file:quillary_subject_index,quillary_html"
    "index_set:quillary_subject_index"
    "index_check:quillary_html"
    "page_conversion:quillary_html,quillary_tools"
    "bookmarks_text:quillary_tools"
    "djvu_outline:quillary_companions"
    "djvu_navm:quillary_companions"
    "pdf_outline:quillary_companions"
    "title_part:quillary_catalog"
    "catalog_books:quillary_catalog"
    "page_text:quillary_tools"
    "pdf_book:quillary_companions"
    "keywords:quillary_classify")
  string(REPLACE ":" ";" pair "${entry}")
  list(GET pair 0 target)
  list(GET pair 1 needs)
  string(REPLACE "," ";" needs "${needs}")
  set(ready TRUE)
  foreach(library IN LISTS needs)
    if(NOT TARGET ${library})
      set(ready FALSE)
    endif()
  endforeach()
  if(ready)
    list(APPEND QUILLARY_FUZZ_TARGETS ${target})
  endif()
endforeach()

include(${PROJECT_SOURCE_DIR}/tests/support/areas.cmake)

# Every target links every area: the harness runs the program's flows, which
# reach most areas, and puts all of their values back between runs with the
# tests' one reset (quillary_test_areas). The companions' targets take the companions' own
# sources. clang cannot compile libqpdf's headers as C++20 (JSON.hh destroys
# a vector of its own class while that class is still incomplete, which gcc
# lets pass): in the fuzz build the files that include them are C++17.
if(QUILLARY_FUZZ)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QUILLARY_FUZZ_QPDF REQUIRED IMPORTED_TARGET libqpdf)
endif()
function(quillary_fuzz_link executable target)
  target_include_directories(${executable} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
  foreach(area platform text services dialogs params contents subject_index text_jobs tools html editor templates classify catalog frame)
    target_link_libraries(${executable} PRIVATE quillary_${area})
  endforeach()
  target_link_libraries(${executable} PRIVATE quillary_test_areas)
  set(companions ${PROJECT_SOURCE_DIR}/src/tools/companions)
  if(target STREQUAL "djvu_outline")
    target_sources(${executable} PRIVATE ${companions}/common.cpp ${companions}/outline_htm.cpp
                                         ${companions}/djvu_outline.cpp)
  elseif(target STREQUAL "djvu_navm")
    target_sources(${executable} PRIVATE ${companions}/common.cpp ${companions}/outline_htm.cpp
                                         ${companions}/djvu_outline.cpp ${companions}/djvu_navm.cpp
                                         ${companions}/djvu_structure.cpp)
  elseif(target STREQUAL "pdf_outline" OR target STREQUAL "pdf_book")
    if(QUILLARY_FUZZ)
      target_sources(${executable} PRIVATE ${companions}/common.cpp ${companions}/outline_text.cpp
                                           ${companions}/pdf_outline.cpp)
      set_source_files_properties(${companions}/pdf_outline.cpp ${PROJECT_SOURCE_DIR}/fuzz/${target}.cpp
                                  PROPERTIES COMPILE_OPTIONS -std=c++17)
      target_link_libraries(${executable} PRIVATE PkgConfig::QUILLARY_FUZZ_QPDF)
    else()
      target_link_libraries(${executable} PRIVATE quillary_companions)
    endif()
  endif()
endfunction()
