qor_module(qor_db DIRS db db/qorsdk data/core/local/adapters data/core/local/models/user
  DEPS qor_tools qor_runtime qor_platform SQLiteCpp SQLite::SQLite3 nlohmann_json::nlohmann_json)
qor_test(qor_db_tests DIRS db data/core/local/adapters DEPS qor_db)
