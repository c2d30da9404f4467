# tavorin_folder_tests(PREFIX LIBS...): every *_test.cpp of the calling folder
# goes into one test program, PREFIX_tests, linked to LIBS (and the
# QApplication test main); ctest still runs each test on its own, in a
# process of its own. A new *_test.cpp joins it on the next build, with no
# edit here; what one of its files needs (a helper program built first, a
# path as a definition) is given to PREFIX_tests.
function(tavorin_folder_tests prefix)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(test_sources)
    tavorin_test(${prefix}_tests SOURCES ${test_sources} LIBS ${ARGN} tavorin_testmain)
  endif()
endfunction()
