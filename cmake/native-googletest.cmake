# GoogleTest from Debian's sources, once per native build, for the test
# folders that the plain build adds as well as the sanitized one (which has
# built it already, with its sanitizers); then CMake's GoogleTest module.
if(NOT TARGET gtest_main)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
include(GoogleTest)
