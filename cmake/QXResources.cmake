# qx_embed_resources(<target> DIR <folder>)
# Embeds the resources listed in <folder>/resources.txt (format: platform/win/README.md)
# into <target>. A relative <folder> is taken from the top of the source tree. The
# generated source registers the resources with qxwin under the module's own handle
# (the base address of the shared object that contains them) when the module loads.
function(qx_embed_resources target)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  if(NOT ARG_DIR)
    message(FATAL_ERROR "qx_embed_resources(${target}): DIR is required")
  endif()
  get_filename_component(dir "${ARG_DIR}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
  if(NOT EXISTS "${dir}/resources.txt")
    message(FATAL_ERROR "qx_embed_resources(${target}): ${dir}/resources.txt not found")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  file(GLOB_RECURSE deps CONFIGURE_DEPENDS "${dir}/*")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND qxwin_rc "${dir}/resources.txt" "${out}"
    DEPENDS qxwin_rc ${deps}
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
  target_link_libraries(${target} PRIVATE qxwin)
endfunction()
