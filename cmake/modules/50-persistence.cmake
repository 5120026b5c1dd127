# The user cache over the database, its local mappers and child-profile staging, and the
# settings-backed stores of the tokens, the base URLs and the device's unique id.
qor_module(qor_persistence
  DIRS
    data/datasources/local/user
    data/datasources/local/device
    data/datasources/settings
    data/core/local/mapper
    data/core/local/user
    data/core/local/device
    data/core/settings
  DEPS qor_db qor_contract qor_platform qor_runtime)
qor_test(qor_persistence_tests
  DIRS
    data/core/local/mapper
    data/core/local/user
    data/core/local/device
    data/core/settings
  DEPS qor_persistence)
qor_bench(qor_persistence_bench SOURCES persistence_bench.cpp DEPS qor_persistence qor_remote)
