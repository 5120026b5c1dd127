# The Objective-C surface: public headers under objc/ (the umbrella objc/qor_sdk.h imports them),
# the conversions between its objects and the C++ core under objc/bridge/ (internal), the
# results, streams and protocols beside the engine in objc/core/, the interactors in
# objc/adapters/ and the API protocols in objc/protocols/, the start-up object in objc/ with the
# facade (objc/sdk/) and the migration component (objc/di/). Hosts include from objc/; the
# library links the engine, the C++ contract it converts to and from, and the composition root
# the start-up object builds.
# Its tests are Objective-C++ (.mm) GoogleTest files.
set(qor_objc_surface_dirs objc objc/base objc/api objc/api/exceptions objc/bridge objc/data objc/db
  objc/bridge/data objc/bridge/db objc/adapters objc/protocols objc/di objc/sdk)
list(TRANSFORM qor_objc_surface_dirs PREPEND ${CMAKE_SOURCE_DIR}/)
qor_collect(qor_objc_surface_sources ${qor_objc_surface_dirs})
# objc/core's C++ files are the engine (qor_objc_core); its guard builds apart (85-objc-core).
file(GLOB qor_objc_core_surface CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/objc/core/*.mm)
list(REMOVE_ITEM qor_objc_core_surface ${CMAKE_SOURCE_DIR}/objc/core/objc_guard.mm)
add_library(qor_objc_surface STATIC ${qor_objc_surface_sources} ${qor_objc_core_surface})
target_include_directories(qor_objc_surface PUBLIC ${CMAKE_SOURCE_DIR}/objc)
target_link_libraries(qor_objc_surface
  PUBLIC qor_flags qor_contract qor_db qor_wire qor_objc_core qor_objc qor_composition
    qor_providers)
qor_reuse_pch(qor_objc_surface qor_pch_core "${qor_objc_surface_sources}")
set(QOR_SDK_MODULES ${QOR_SDK_MODULES} qor_objc_surface CACHE INTERNAL "")

qor_test(qor_objc_toolchain_tests DIRS objc/toolchain DEPS qor_runtime qor_objc)
# The type-encoding tables look classes up by name, so every class must be linked in, not only
# those a test names in code.
qor_test(qor_objc_surface_tests
  DIRS objc/support objc/base objc/api objc/api/exceptions objc/bridge objc/encodings objc/data
    objc/db
  DEPS $<LINK_LIBRARY:WHOLE_ARCHIVE,qor_objc_surface>)
# The results, streams, interactors and protocols, against C++ fakes of the API objects and host
# objects of the tests' own.
qor_test(qor_objc_callable_tests
  DIRS objc/support objc/core/surface objc/adapters objc/protocols
  DEPS $<LINK_LIBRARY:WHOLE_ARCHIVE,qor_objc_surface>)
qor_bench(qor_objc_interactor_bench
  SOURCES objc_interactor_bench.mm objc_bench_user_access.cpp
  DEPS $<LINK_LIBRARY:WHOLE_ARCHIVE,qor_objc_surface>)
# The start-up object, its facade and the migration component, end to end against the loopback
# fake service; and the host's run functions of the main queue.
qor_test(qor_objc_sdk_tests
  DIRS objc/support objc/sdk
  DEPS $<LINK_LIBRARY:WHOLE_ARCHIVE,qor_objc_surface> qor_fake_service)
qor_bench(qor_objc_sdk_bench
  SOURCES objc_sdk_bench.mm objc_sdk_direct_check.cpp point_read_floor.cpp
  DEPS qor_objc_surface qor_fake_service)
