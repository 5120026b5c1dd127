# The whole SDK end to end: the hand-wired object graph of tests/support/sdk (the composition
# root's graph, built by hand), and its tests against the loopback fake service.
if(TARGET qor_domain AND TARGET qor_repositories)
  add_library(qor_sdk_testing STATIC ${CMAKE_SOURCE_DIR}/tests/support/sdk/hand_wired_sdk.cpp)
  target_link_libraries(qor_sdk_testing PUBLIC qor_domain qor_repositories qor_remote qor_curl
    qor_persistence qor_http_testing)
  target_include_directories(qor_sdk_testing PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
  qor_reuse_pch(qor_sdk_testing qor_pch_core "hand_wired_sdk.cpp")

  qor_test(qor_integration_tests DIRS integration/sdk DEPS qor_sdk_testing qor_fake_service)
endif()
