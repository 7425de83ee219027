# zova_bench_baselines(TARGET): the benchmark's baselines (bench/baselines*,
# each SIMD form built for its instruction set) and its timing on POSIX,
# added to a native benchmark program.
function(zova_bench_baselines target)
  set(bench ${ZOVA_ROOT}/bench)
  target_sources(${target} PRIVATE ${bench}/timing_posix.cpp ${bench}/baselines.cpp
    ${bench}/baselines_sse2.cpp ${bench}/baselines_avx2.cpp ${bench}/baselines_avx512.cpp)
  set_source_files_properties(${bench}/baselines_avx2.cpp TARGET_DIRECTORY ${target}
    PROPERTIES COMPILE_OPTIONS -mavx2)
  set_source_files_properties(${bench}/baselines_avx512.cpp TARGET_DIRECTORY ${target}
    PROPERTIES COMPILE_OPTIONS "-mavx512f;-mavx512bw;-mavx512vl")
  target_include_directories(${target} PRIVATE ${bench})
endfunction()
