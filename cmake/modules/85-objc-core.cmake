# The engine under the Objective-C surface: the main-queue dispatcher, the interactors' task
# scope, result wrapping and stream watches. Plain C++ but for one small Objective-C++ file (the
# autorelease pool and the Objective-C exception guard), built apart so that the Objective-C
# compile settings reach it alone; the headers carry no Objective-C, so C++ tests use them.
add_library(qor_objc_core_guard STATIC ${CMAKE_SOURCE_DIR}/objc/core/objc_guard.mm)
target_include_directories(qor_objc_core_guard PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(qor_objc_core_guard PRIVATE qor_flags qor_objc)

file(GLOB qor_objc_core_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/objc/core/*.cpp)
add_library(qor_objc_core STATIC ${qor_objc_core_sources})
target_include_directories(qor_objc_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qor_objc_core
  PUBLIC qor_flags qor_runtime qor_platform qor_contract
  PRIVATE qor_objc_core_guard)
qor_reuse_pch(qor_objc_core qor_pch_core "${qor_objc_core_sources}")
set(QOR_SDK_MODULES ${QOR_SDK_MODULES} qor_objc_core CACHE INTERNAL "")

# The semantics in C++; the crossing from Objective-C++ (blocks, NSException) apart, so that no
# template of one is ever compiled in the other's kind of file.
qor_test(qor_objc_core_tests DIRS objc/core DEPS qor_objc_core)
qor_test(qor_objc_core_bridge_tests DIRS objc/core/bridge DEPS qor_objc_core qor_objc)
qor_bench(qor_objc_core_bench SOURCES objc_core_bench.cpp DEPS qor_objc_core)
