# The whole SDK end to end: the SDK object as a host starts it (tests/support/sdk, over the
# composition root), its tests against the loopback fake service, and its benchmark.
if(TARGET qor_composition AND TARGET qor_providers)
  add_library(qor_sdk_testing STATIC ${CMAKE_SOURCE_DIR}/tests/support/sdk/sdk_under_test.cpp)
  target_link_libraries(qor_sdk_testing PUBLIC qor_composition qor_providers qor_http_testing)
  target_include_directories(qor_sdk_testing PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
  qor_reuse_pch(qor_sdk_testing qor_pch_core "sdk_under_test.cpp")

  qor_test(qor_integration_tests DIRS integration/sdk DEPS qor_sdk_testing qor_fake_service)
  if(EXISTS ${CMAKE_SOURCE_DIR}/bench/sdk_bench.cpp)
    qor_bench(qor_sdk_bench SOURCES sdk_bench.cpp point_read_floor.cpp
      DEPS qor_sdk_testing qor_fake_service)
  endif()
  qor_bench(qor_contention_harness
    SOURCES contention_harness.cpp contention_child.cpp contention_tally.cpp
    DEPS qor_sdk_testing qor_fake_service)
endif()
