# Tests and benchmark of the token refresh step (the step itself is part of qor_remote).
if(TARGET qor_remote)
  qor_test(qor_refresh_tests DIRS data/core/remote/feature integration/refresh
    DEPS qor_remote qor_curl qor_http_testing qor_fake_service)
  if(EXISTS ${CMAKE_SOURCE_DIR}/bench/refresh_bench.cpp)
    qor_bench(qor_refresh_bench SOURCES refresh_bench.cpp DEPS qor_remote qor_curl qor_http_testing qor_fake_service)
  endif()
endif()
