# The composition root (root modules, feature components) and the SDK facade over it.
qor_module(qor_composition
  DIRS
    di/components/root
    di/components/auth
    di/components/user
    di/components/tools
    sdk
  DEPS qor_container qor_domain qor_repositories qor_remote qor_persistence qor_db qor_platform)
# The wiring through the container, without network; then the facade end to end against the fake
# service over libcurl.
qor_test(qor_composition_tests DIRS di/components DEPS qor_composition qor_providers)
qor_test(qor_facade_tests DIRS sdk DEPS qor_composition qor_providers qor_fake_service)
