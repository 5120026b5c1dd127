qor_module(qor_platform DIRS platform platform/log
  DEPS qor_runtime spdlog::spdlog nlohmann_json::nlohmann_json PkgConfig::UUID)
qor_test(qor_platform_tests DIRS platform platform/log DEPS qor_platform)
qor_bench(qor_store_contention_bench SOURCES store_contention_bench.cpp DEPS qor_platform)
