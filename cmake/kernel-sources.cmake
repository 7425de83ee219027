# The kernel library's sources: the shared pieces in engine/kernels/ and one
# folder per kernel family below it. A family's SIMD forms are files named
# for their instruction set (mmx.cpp, sse2.cpp, avx2.cpp, avx512.cpp), each
# built for that instruction set alone; every other file, isa.cpp (which
# detects what the processor runs) among them, is built for any x86
# processor and chooses a form at run time.
#
# zova_kernel_sources(VAR KERNELS_DIR) sets VAR to the list of sources and
# gives each SIMD file its flags, in the calling directory's scope.
function(zova_kernel_sources out kernels_dir)
  file(GLOB sources CONFIGURE_DEPENDS ${kernels_dir}/*.cpp ${kernels_dir}/*/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    if(name STREQUAL "mmx.cpp")
      set(flags -mmmx)
    elseif(name STREQUAL "sse2.cpp")
      set(flags -msse2)
    elseif(name STREQUAL "avx2.cpp")
      set(flags -mavx2)
    elseif(name STREQUAL "avx512.cpp")
      set(flags -mavx512f -mavx512bw -mavx512vl)
    else()
      continue()
    endif()
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS ${flags})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
