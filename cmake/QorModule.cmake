# qor_module(NAME [NO_PCH] DIRS <folders below src/qor> [DEPS <targets>])
#   One static library per layer, made of every .cpp/.mm in the listed folders
#   (each folder read without its subfolders, so layers can share a parent).
# qor_test(NAME DIRS <folders below tests> [DEPS <targets>])
#   One GoogleTest binary, each test run by CTest in its own process.
set(QOR_SDK_MODULES "" CACHE INTERNAL "")

# Every target reuses a shared precompiled header: `owner` (qor_pch_core or qor_pch_tests) for
# plain C++, its Objective-C twin (qor_pch_objc_core, qor_pch_objc_tests) once any source is
# Objective-C++.
function(qor_reuse_pch target owner sources)
  list(FILTER sources INCLUDE REGEX "\\.mm$")
  if(sources)
    string(REPLACE "qor_pch_" "qor_pch_objc_" owner ${owner})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

function(qor_collect out)
  set(files "")
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.mm)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(qor_module name)
  cmake_parse_arguments(ARG "NO_PCH" "" "DIRS;DEPS" ${ARGN})
  list(TRANSFORM ARG_DIRS PREPEND ${CMAKE_SOURCE_DIR}/src/qor/)
  qor_collect(sources ${ARG_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC qor_flags ${ARG_DEPS})
    if(NOT ARG_NO_PCH)
      qor_reuse_pch(${name} qor_pch_core "${sources}")
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qor_flags ${ARG_DEPS})
  endif()
  set(QOR_SDK_MODULES ${QOR_SDK_MODULES} ${name} CACHE INTERNAL "")
endfunction()

function(qor_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  list(TRANSFORM ARG_DIRS PREPEND ${CMAKE_SOURCE_DIR}/tests/)
  qor_collect(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${QOR_LSAN_DEFAULTS})
  target_link_libraries(${name} PRIVATE qor_flags ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  qor_reuse_pch(${name} qor_pch_tests "${sources}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# The library hosts link: every layer in one archive-free interface target.
function(qor_finish_sdk_library)
  add_library(qor_sdk INTERFACE)
  target_link_libraries(qor_sdk INTERFACE ${QOR_SDK_MODULES})
endfunction()

# qor_bench(NAME SOURCES <files below bench> [DEPS <targets>])
#   A Google Benchmark binary; built (not run) by CI when QOR_BENCH is on, run by scripts/bench.
function(qor_bench name)
  if(NOT QOR_BENCH)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY QOR_BENCHES ${name})
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/bench/)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qor_flags ${ARG_DEPS} benchmark::benchmark)
  qor_reuse_pch(${name} qor_pch_core "${ARG_SOURCES}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
endfunction()

# The target `qor_benchmarks` builds every benchmark; benchmarks.txt in the build folder lists
# their paths, one a line, for scripts/bench.
function(qor_finish_benchmarks)
  get_property(benches GLOBAL PROPERTY QOR_BENCHES)
  if(NOT benches)
    return()
  endif()
  add_custom_target(qor_benchmarks)
  add_dependencies(qor_benchmarks ${benches})
  list(TRANSFORM benches REPLACE "(.+)" "$<TARGET_FILE:\\1>")
  list(JOIN benches "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/benchmarks.txt CONTENT "${lines}\n")
endfunction()

# CMake's unity build (CMAKE_UNITY_BUILD, which scripts/test turns on) combines only C and C++
# files. This combines each target's Objective-C++ files the same way, in batches of
# CMAKE_UNITY_BUILD_BATCH_SIZE: GNUstep's and the core's headers are then parsed once a batch
# rather than once a file, which cuts the surface's compile time to a third.
function(qor_unity_objcxx)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(batch_size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(NOT batch_size)
    set(batch_size 8)
  endif()
  # An included file counts as a header, and clang wants a header that marks any pointer's
  # nullability to mark them all; implementation files mark only what they must. The public
  # headers are still checked where the demo host imports them, outside any batch.
  set(preamble "#pragma clang diagnostic ignored \"-Wnullability-completeness\"\n")
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.mm$")
    list(LENGTH sources count)
    if(count LESS 2)
      continue()
    endif()
    set(batches "")
    math(EXPR last "(${count} - 1) / ${batch_size}")
    foreach(index RANGE ${last})
      math(EXPR first "${index} * ${batch_size}")
      list(SUBLIST sources ${first} ${batch_size} members)
      list(TRANSFORM members REPLACE "(.+)" "#include \"\\1\"")
      list(JOIN members "\n" includes)
      set(unity ${CMAKE_BINARY_DIR}/CMakeFiles/${target}.dir/Unity/unity_${index}_objcxx.mm)
      # Rewritten only when its text changes, so a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${unity} CONTENT "${preamble}${includes}\n" @ONLY)
      list(APPEND batches ${unity})
    endforeach()
    # A file shared by several targets (the tests' objc/support) is in each target's batches.
    set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
  endforeach()
endfunction()

# qor_claim_dirs(<folders below the source folder>)
#   Folders whose sources a target builds only under an option that is off (the fuzz target):
#   they count as built for qor_check_every_folder_built.
function(qor_claim_dirs)
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY QOR_CLAIMED_DIRS ${ARGN})
endfunction()

# Stops configure with one line when a folder under src/, objc/ or tests/ holds sources that no
# target builds: a folder that no module lists would otherwise never be compiled, its tests never
# run, and nothing would say so.
function(qor_check_every_folder_built)
  get_property(built GLOBAL PROPERTY QOR_CLAIMED_DIRS)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} NORMALIZE)
      cmake_path(GET source PARENT_PATH folder)
      list(APPEND built ${folder})
    endforeach()
  endforeach()
  set(patterns "")
  foreach(root IN ITEMS src objc tests)
    foreach(ext IN ITEMS c cpp m mm)
      list(APPEND patterns ${CMAKE_SOURCE_DIR}/${root}/*.${ext})
    endforeach()
  endforeach()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
  set(orphans "")
  foreach(file IN LISTS found)
    cmake_path(GET file PARENT_PATH folder)
    if(NOT folder IN_LIST built)
      cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
      list(APPEND orphans ${folder})
    endif()
  endforeach()
  if(orphans)
    list(REMOVE_DUPLICATES orphans)
    list(JOIN orphans ", " orphans)
    # Indented, so CMake prints it as one line.
    message(FATAL_ERROR " No module builds the sources in ${orphans}: add each folder to a "
      "module's DIRS in cmake/modules (see cmake/QorModule.cmake).")
  endif()
endfunction()
