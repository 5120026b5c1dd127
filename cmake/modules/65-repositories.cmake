# The repositories over the remote and local data sources with their data-to-domain mappers, and
# the domain's failure mappers. The repository interfaces are headers only.
qor_module(qor_repositories
  DIRS
    data/repositories
    data/mapper
    domain/repositories
    domain/mapper
  DEPS qor_remote qor_persistence qor_contract qor_runtime)
qor_test(qor_repositories_tests
  DIRS
    data/repositories
    data/mapper
    domain/mapper
  DEPS qor_repositories qor_http_testing)
