# The Objective-C surface. Its tests are Objective-C++ (.mm) GoogleTest files.
qor_test(qor_objc_toolchain_tests DIRS objc/toolchain DEPS qor_runtime qor_objc)
