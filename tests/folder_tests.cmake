# tavorin_folder_tests(PREFIX LIBS...): every *_test.cpp of the calling folder
# becomes one test program linked to LIBS (and the QApplication test main).
function(tavorin_folder_tests prefix)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src IN LISTS test_sources)
    get_filename_component(stem ${src} NAME_WE)
    tavorin_test(${prefix}_${stem} SOURCES ${src} LIBS ${ARGN} tavorin_testmain)
  endforeach()
endfunction()
