# Loopback fake of the REST service: a library for tests and benchmarks, and a process for the
# demo. It stands apart from the SDK's layers and links none of them.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

file(GLOB qor_fake_service_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/fake-service/src/*.cpp)
add_library(qor_fake_service STATIC ${qor_fake_service_sources})
target_include_directories(qor_fake_service
  PUBLIC ${CMAKE_SOURCE_DIR}/tools/fake-service/include
  PRIVATE ${CMAKE_SOURCE_DIR}/tools/fake-service/src)
target_link_libraries(qor_fake_service
  PUBLIC qor_flags nlohmann_json::nlohmann_json Threads::Threads PkgConfig::HTTPLIB)

add_executable(qor-fake-service ${CMAKE_SOURCE_DIR}/tools/fake-service/main.cpp)
target_link_libraries(qor-fake-service PRIVATE qor_fake_service)

qor_test(qor_fake_service_tests DIRS fake_service DEPS qor_fake_service CURL::libcurl)
