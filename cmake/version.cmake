# The release number is the project's VERSION (the top CMakeLists.txt). From
# it come the generated header zova_version.h (`zova --version`, the tests)
# and the VERSIONINFO resource of each binary the package ships, and through
# the header the names of the release archives.

# The one company and copyright line of every binary. The copyright is the
# About window's built-in legal notice (engine/about/about_lines.cpp), word
# for word; tests/release/version_resource_test.cpp holds them to that.
set(ZOVA_COMPANY "ZOVA FX")
set(ZOVA_PRODUCT "ZOVA FX")
set(ZOVA_LEGAL_COPYRIGHT "Copyright (c) ZOVA FX")

set(ZOVA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zova_version.h.in ${ZOVA_GENERATED_DIR}/zova_version.h @ONLY)

# Link this for zova_version.h.
add_library(zova_version INTERFACE)
target_include_directories(zova_version INTERFACE ${ZOVA_GENERATED_DIR})

# zova_version_resource(TARGET DESCRIPTION)
#
# Gives TARGET a VERSIONINFO resource: the release number as file and product
# version, the company, DESCRIPTION, the file's own name as original and
# internal name, and the copyright line. The script is generated into the
# build folder and compiled beside the target's own resource script.
function(zova_version_resource target description)
  set(ZOVA_FILE_DESCRIPTION "${description}")
  set(ZOVA_TARGET ${target})
  set(configured ${ZOVA_GENERATED_DIR}/${target}_version.rc.in)
  set(script ${ZOVA_GENERATED_DIR}/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${configured} @ONLY)
  # The file name (ZOVA32.dll, Zerivodur.tra) is the target's, as built.
  file(GENERATE OUTPUT ${script} INPUT ${configured})
  set_source_files_properties(${script} PROPERTIES GENERATED TRUE)
  target_sources(${target} PRIVATE ${script})
endfunction()
