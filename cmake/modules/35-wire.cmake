# The lenient JSON reader with its record binding, and the wire bodies of the service.
# Fuzzing instruments the reader, and a shared precompiled header would not match that.
if(QOR_FUZZ)
  set(qor_json_pch NO_PCH)
endif()
qor_module(qor_json ${qor_json_pch} DIRS json DEPS qor_tools nlohmann_json::nlohmann_json)
qor_module(qor_wire
  DIRS
    data/core/remote/models/params/sso
    data/core/remote/models/params/token
    data/core/remote/models/response/auth
    data/core/remote/models/response/error
    data/core/remote/models/response/user
    data/core/remote/models/response/user/dashboards
  DEPS qor_json)
qor_test(qor_wire_tests DIRS json data/core/remote/models DEPS qor_wire)

# The reader takes untrusted bytes: a libFuzzer target that CTest runs briefly.
if(QOR_FUZZ)
  # Coverage feedback for the reader itself, not only for the harness.
  target_compile_options(qor_json PRIVATE -fsanitize=fuzzer-no-link)
  add_executable(json_reader_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/json_reader_fuzz.cpp)
  target_compile_options(json_reader_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(json_reader_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(json_reader_fuzz PRIVATE qor_flags qor_wire)
  # libFuzzer adds what it finds to its corpus folder: give it a copy of the seeds.
  set(qor_json_fuzz_corpus ${CMAKE_BINARY_DIR}/fuzz/json_reader_corpus)
  file(COPY ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/json_reader/
       DESTINATION ${qor_json_fuzz_corpus})
  add_test(NAME json_reader_fuzz
           COMMAND json_reader_fuzz -max_total_time=20 -rss_limit_mb=2048 ${qor_json_fuzz_corpus}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
else()
  qor_claim_dirs(tests/fuzz)
endif()
