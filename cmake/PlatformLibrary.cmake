# duvrak_platform_library(<target> <output name> [LINKS libs...]): one shared library per folder of
# platform/, its public headers in include/ and its sources under src/.
function(duvrak_platform_library target output)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${target} SHARED ${sources})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output})
  target_include_directories(${target}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  install(TARGETS ${target} LIBRARY DESTINATION ${DUVRAK_INSTALL_LIBDIR})
endfunction()
