qor_module(qor_runtime DIRS runtime DEPS qor_tools)
qor_test(qor_runtime_tests DIRS runtime DEPS qor_runtime)
qor_bench(qor_runtime_bench SOURCES runtime_bench.cpp DEPS qor_runtime)
