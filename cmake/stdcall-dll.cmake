# zova_stdcall_exports(TARGET DEF_FILE)
#
# The .def file lists every function export with its stdcall decoration
# (Render@8). The DLL exports the plain names (--kill-at), and the import
# library is made again by dlltool from the same file, so that callers built
# with the __stdcall declarations link by the decorated symbol and import by
# the plain name.
function(zova_stdcall_exports target def)
  set(def ${CMAKE_CURRENT_SOURCE_DIR}/${def})
  target_sources(${target} PRIVATE ${def})
  target_link_options(${target} PRIVATE -Wl,--kill-at)
  set_target_properties(${target} PROPERTIES PREFIX "" LINK_DEPENDS ${def})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} --kill-at --def ${def}
            --dllname $<TARGET_FILE_NAME:${target}>
            --output-lib $<TARGET_LINKER_FILE:${target}>
    COMMENT "Import library of ${target} with undecorated import names"
    VERBATIM)
endfunction()
