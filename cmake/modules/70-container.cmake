# The dependency-injection container of the composition root and its qualifier tags.
qor_module(qor_container DIRS di/container di/tags DEPS qor_tools)
qor_test(qor_container_tests DIRS di/container di/tags DEPS qor_container)
qor_bench(qor_container_bench SOURCES container_bench.cpp DEPS qor_container)
