# Dependencies and compiler flags shared by every target.
find_package(Threads REQUIRED)
find_package(Boost 1.81 EXACT REQUIRED)
find_package(GTest REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
if(QOR_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Before any target: add_compile_options reaches only targets created after it.
# lld links the large sanitized test binaries about three times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QOR_HAVE_LLD)
if(QOR_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
if(QOR_SANITIZE)
  # clang 14 cannot emit the function sanitizer's checks for coroutine frames.
  set(qor_sanitizers -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_compile_options(${qor_sanitizers})
  add_link_options(${qor_sanitizers})
  # Test discovery runs each test binary while building, outside ctest's environment, so the
  # test binaries carry LeakSanitizer's suppressions themselves (qor_test adds this file).
  set(qor_lsan_supp_file ${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qor_lsan_supp_file})
  file(READ ${qor_lsan_supp_file} qor_lsan_supp)
  set(QOR_LSAN_DEFAULTS ${CMAKE_BINARY_DIR}/generated/lsan_default_suppressions.cpp)
  file(CONFIGURE OUTPUT ${QOR_LSAN_DEFAULTS} CONTENT "extern \"C\" const char* \
__lsan_default_suppressions() {\n  return R\"supp(${qor_lsan_supp})supp\";\n}\n" @ONLY)
endif()
if(QOR_TSAN)
  if(QOR_SANITIZE)
    message(FATAL_ERROR "QOR_TSAN and QOR_SANITIZE cannot be combined: build them apart")
  endif()
  # clang 14 builds coroutine frames under the thread sanitizer as they are. Third-party
  # libraries stay uninstrumented: tests/sanitizers/tsan.supp names the reports they cause.
  set(qor_sanitizers -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${qor_sanitizers})
  add_link_options(${qor_sanitizers})
endif()

add_library(qor_flags INTERFACE)
target_compile_options(qor_flags INTERFACE
  -Wall -Wextra -Wpedantic
  $<$<BOOL:${QOR_WERROR}>:-Werror>)
target_compile_definitions(qor_flags INTERFACE
  BOOST_ASIO_NO_DEPRECATED
  BOOST_ASIO_DISABLE_BOOST_COROUTINE)
target_include_directories(qor_flags INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(qor_flags SYSTEM INTERFACE ${Boost_INCLUDE_DIRS})
target_link_libraries(qor_flags INTERFACE Threads::Threads)
# Asio's, nlohmann/json's and GoogleTest's headers dominate compile times. Owner targets
# precompile them once per build; every library, test and benchmark target reuses their PCH (see
# qor_reuse_pch in QorModule.cmake): qor_pch_core and qor_pch_tests for plain C++ targets, and
# below, after the Objective-C settings, their twins for targets with Objective-C++ files.
set(qor_pch_core_headers
  <boost/asio.hpp> <boost/asio/experimental/awaitable_operators.hpp> <nlohmann/json.hpp>
  <functional> <memory> <optional> <string> <vector>)
set(qor_pch_test_headers ${qor_pch_core_headers} <gtest/gtest.h> <gmock/gmock.h>)
add_library(qor_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.cpp)
target_link_libraries(qor_pch_core PRIVATE qor_flags nlohmann_json::nlohmann_json)
target_precompile_headers(qor_pch_core PRIVATE ${qor_pch_core_headers})
add_library(qor_pch_tests STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.cpp)
target_link_libraries(qor_pch_tests PRIVATE
  qor_flags nlohmann_json::nlohmann_json GTest::gmock GTest::gtest)
target_precompile_headers(qor_pch_tests PRIVATE ${qor_pch_test_headers})

# Objective-C++ on GNUstep with the GCC runtime. The GCC runtime ships no
# objc/blocks_runtime.h, which GNUstep's headers include; our shim forwards it
# to the Blocks runtime's <Block.h>. clang finds objc/objc.h only in GCC's own
# include folder, so ask GCC where that is.
execute_process(COMMAND gcc -print-file-name=include
  OUTPUT_VARIABLE qor_gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND gnustep-config --variable=GNUSTEP_SYSTEM_HEADERS
  OUTPUT_VARIABLE qor_gnustep_headers OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND gnustep-config --variable=GNUSTEP_SYSTEM_LIBRARIES
  OUTPUT_VARIABLE qor_gnustep_libraries OUTPUT_STRIP_TRAILING_WHITESPACE)

add_library(qor_objc INTERFACE)
target_compile_options(qor_objc INTERFACE
  $<$<COMPILE_LANGUAGE:OBJC,OBJCXX>:-fblocks -fobjc-runtime=gcc -fobjc-exceptions -fexceptions
    -fconstant-string-class=NSConstantString -Wno-pedantic>)
target_compile_definitions(qor_objc INTERFACE
  GNUSTEP GNUSTEP_BASE_LIBRARY=1 GNU_RUNTIME=1 _NATIVE_OBJC_EXCEPTIONS)
target_include_directories(qor_objc SYSTEM INTERFACE
  ${CMAKE_SOURCE_DIR}/cmake/objc-shim ${qor_gnustep_headers} ${qor_gcc_include})
target_link_directories(qor_objc INTERFACE ${qor_gnustep_libraries})
# The Blocks runtime first: GNUstep base, built for the GCC runtime, exports _Block_copy and
# _Block_release stubs of its own that do not copy (a "copied" block stays on the stack) and
# run no copy or dispose helpers; whichever library comes first supplies them to the process.
target_link_libraries(qor_objc INTERFACE BlocksRuntime gnustep-base objc m)

# The Objective-C settings change what the headers mean (GNUstep's defines, blocks, the runtime),
# so targets with Objective-C++ files reuse owners built with them: one PCH per language, Foundation
# added to the Objective-C++ one.
set(qor_objc_pch_extra $<$<COMPILE_LANGUAGE:OBJCXX>:<Foundation/Foundation.h$<ANGLE-R>>)
add_library(qor_pch_objc_core STATIC
  ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.cpp ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.mm)
target_link_libraries(qor_pch_objc_core PRIVATE qor_flags qor_objc nlohmann_json::nlohmann_json)
target_precompile_headers(qor_pch_objc_core PRIVATE ${qor_pch_core_headers} ${qor_objc_pch_extra})
add_library(qor_pch_objc_tests STATIC
  ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.cpp ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.mm)
target_link_libraries(qor_pch_objc_tests PRIVATE
  qor_flags qor_objc nlohmann_json::nlohmann_json GTest::gmock GTest::gtest)
target_precompile_headers(qor_pch_objc_tests PRIVATE ${qor_pch_test_headers} ${qor_objc_pch_extra})
