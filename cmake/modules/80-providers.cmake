# The platform providers of the start-up object: the device provider and the HTTP engine factory.
# Plain C++ (a C++ host builds them too), kept beside the Objective-C surface that uses them.
add_library(qor_providers STATIC
  ${CMAKE_SOURCE_DIR}/objc/providers/device_provider_impl.cpp
  ${CMAKE_SOURCE_DIR}/objc/providers/curl_http_engine_factory.cpp)
target_include_directories(qor_providers PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qor_providers PUBLIC qor_flags qor_contract qor_platform qor_curl)
target_precompile_headers(qor_providers REUSE_FROM qor_pch_core)
set(QOR_SDK_MODULES ${QOR_SDK_MODULES} qor_providers CACHE INTERNAL "")
qor_test(qor_providers_tests DIRS objc/providers DEPS qor_providers)
