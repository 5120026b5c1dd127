# The demo host (examples/demo, run by scripts/demo and once by scripts/test): an Objective-C
# program that reaches the SDK through the umbrella header only, and a small C++ file of its own
# that runs the bundled fake service in its process behind a C interface.
add_executable(qor_demo
  ${CMAKE_SOURCE_DIR}/examples/demo/main.m
  ${CMAKE_SOURCE_DIR}/examples/demo/demo_service.cpp)
target_link_libraries(qor_demo PRIVATE qor_objc_surface qor_fake_service)
