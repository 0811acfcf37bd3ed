# Stand-in LTX libraries for the launcher's tests (ltx/TestLtx.cpp), each named LTX.DLL in a
# folder of its own below ltx-test/, and the real one of platform/ltx; the tests copy them where
# the launcher looks for the library.
if(TARGET launcher_tests)
  set(ltx_test_libraries ${CMAKE_BINARY_DIR}/ltx-test)
  foreach(variant LtxOk LtxFails LtxNoEntry)
    add_library(duvrak_test_${variant} MODULE ${CMAKE_CURRENT_LIST_DIR}/ltx/TestLtx.cpp)
    set_target_properties(duvrak_test_${variant} PROPERTIES OUTPUT_NAME LTX PREFIX "" SUFFIX ".DLL"
      LIBRARY_OUTPUT_DIRECTORY ${ltx_test_libraries}/${variant})
    add_dependencies(launcher_tests duvrak_test_${variant})
  endforeach()
  target_compile_definitions(duvrak_test_LtxFails PRIVATE LTXTEST_RESULT=7)
  target_compile_definitions(duvrak_test_LtxNoEntry PRIVATE LTXTEST_NO_INSTALL)
  add_dependencies(launcher_tests duvrak_ltx)
  target_compile_definitions(launcher_tests PRIVATE
    DUVRAK_LTX_TEST_LIBRARIES="${ltx_test_libraries}"
    DUVRAK_LTX_LIBRARY="$<TARGET_FILE:duvrak_ltx>")
endif()
