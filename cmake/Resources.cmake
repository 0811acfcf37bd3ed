# duvrak_add_resources(<target> <script.rc>): embeds the preprocessed resource script in the
# target's ELF section ".rsrc", where the platform's resource reader finds it.
#
# The script goes through the C preprocessor with its own folder on the include path, so that
# `#include "resource.h"` turns every id into a number; the text (UTF-8, ending with a NUL) is then
# assembled into an allocated section, which the linker keeps without any reference to it.
# Editing the script or any header it includes rebuilds the target.
set(DUVRAK_RC_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform/win/src/resources/rcinclude)

function(duvrak_add_resources target script)
  get_filename_component(script_path ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(script_dir ${script_path} DIRECTORY)
  get_filename_component(script_name ${script_path} NAME_WE)

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.rsrc)
  set(preprocessed ${out_dir}/${script_name}.rc.txt)
  set(assembly ${out_dir}/${script_name}.rsrc.s)
  file(MAKE_DIRECTORY ${out_dir})

  add_custom_command(
    OUTPUT ${preprocessed}
    COMMAND ${CMAKE_C_COMPILER} -E -P -x c -DRC_INVOKED
            -I ${script_dir} -I ${DUVRAK_RC_INCLUDE_DIR}
            -MD -MF ${preprocessed}.d -MT ${preprocessed}
            -o ${preprocessed} ${script_path}
    MAIN_DEPENDENCY ${script_path}
    DEPFILE ${preprocessed}.d
    COMMENT "Preprocessing resource script ${script_name}.rc for ${target}"
    VERBATIM)

  file(CONFIGURE OUTPUT ${assembly} CONTENT
"  .section .rsrc,\"a\"
  .incbin \"${preprocessed}\"
  .byte 0
  .section .note.GNU-stack,\"\",@progbits
")
  # The assembly is not preprocessed: clang would warn that the build's preprocessor flags go unused.
  set_source_files_properties(${assembly} PROPERTIES
    LANGUAGE ASM
    OBJECT_DEPENDS ${preprocessed}
    COMPILE_OPTIONS $<$<COMPILE_LANG_AND_ID:ASM,Clang>:-Wno-unused-command-line-argument>)
  target_sources(${target} PRIVATE ${assembly})
endfunction()
