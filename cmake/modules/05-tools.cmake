qor_module(qor_tools DIRS tools)
qor_test(qor_tools_tests DIRS tools DEPS qor_tools)
