# The public contract and the shared models: API interfaces, value types and
# enums, the failure trees, error codes, data and domain models, the stored
# token record and the device contract.
qor_module(qor_contract
  DIRS
    api
    api/exceptions
    api/features
    api/features/auth
    api/features/migration
    api/features/token
    api/features/tools
    api/features/user
    api/features/user/model
    api/features/user/model/params
    api/features/user/model/response
    domain/exceptions
    domain/device
    domain/logic/user/model
    data/model/auth
    data/model/user
    data/core/local/models/auth
    tools/exceptions
  DEPS qor_tools qor_runtime)
qor_test(qor_contract_tests
  DIRS
    api
    api/exceptions
    api/features
    data/core/local/models/auth
  DEPS qor_contract)
