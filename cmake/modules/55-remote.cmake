# The HTTP client factory, the endpoint table, the remote mappers, the remote data sources and the
# token refresh step.
qor_module(qor_remote
  DIRS
    data/core/providers
    data/core/remote
    data/core/remote/tools
    data/core/remote/mapper
    data/core/remote/feature
    data/datasources/remote
    di/http
  DEPS qor_http qor_curl qor_wire qor_contract qor_persistence qor_platform qor_runtime)
qor_test(qor_remote_tests
  DIRS
    data/core/providers
    data/core/remote
    data/core/remote/tools
    data/core/remote/mapper
    di/http
    integration/remote
  DEPS qor_remote qor_http_testing qor_fake_service)
