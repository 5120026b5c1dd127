# The domain logic: the catch-all helpers and validators, the use cases and the interactors that
# implement the seven API interfaces. Depends on the repositories only through their interfaces.
qor_module(qor_domain
  DIRS
    domain/common
    domain/logic/auth
    domain/logic/device
    domain/logic/migration
    domain/logic/token
    domain/logic/tools
    domain/logic/user
    domain/logic/user/usecase
  DEPS qor_contract qor_runtime)
qor_test(qor_domain_tests
  DIRS
    domain/common
    domain/support
    domain/logic/auth
    domain/logic/device
    domain/logic/migration
    domain/logic/token
    domain/logic/tools
    domain/logic/user
  DEPS qor_domain)
