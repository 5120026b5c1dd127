# The HTTP client machinery, its libcurl engine and the scripted engine for tests.
qor_module(qor_http DIRS http DEPS qor_tools qor_runtime qor_platform)
qor_module(qor_curl DIRS platform/curl DEPS qor_http CURL::libcurl)

add_library(qor_http_testing STATIC ${CMAKE_SOURCE_DIR}/tests/support/http/scripted_http_engine.cpp)
target_link_libraries(qor_http_testing PUBLIC qor_http)
target_include_directories(qor_http_testing PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)

# The loopback server of the engine tests and the benchmark. Debian splits cpp-httplib into a
# compiled library; its pkg-config file carries the matching defines.
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

qor_test(qor_http_tests DIRS http platform/curl DEPS qor_curl qor_http_testing PkgConfig::HTTPLIB)
qor_bench(qor_http_bench SOURCES http_bench.cpp DEPS qor_curl qor_http_testing PkgConfig::HTTPLIB)
