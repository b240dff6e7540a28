# Compiles .sql files into a header of string constants, one per file, named
# after the file (tabelas.sql -> sql::tabelas), so that the statements travel
# inside the binary.
function(zemor_embed_sql target header namespace)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/${header})
  set(body "#pragma once\n// Generated from the .sql files next to the sources; edit those.\nnamespace ${namespace} {\n")
  foreach(file IN LISTS ARGN)
    get_filename_component(stem ${file} NAME_WE)
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${file} text)
    string(APPEND body "inline constexpr const char ${stem}[] = R\"zsql(${text})zsql\";\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  string(APPEND body "}\n")
  file(CONFIGURE OUTPUT ${out} CONTENT "${body}" @ONLY)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
