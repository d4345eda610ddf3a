# qx_add_product(<Name> SOURCES ... [LIBS ...] [RESOURCES <folder>] [PLUGIN_BASE <variant>]
#                [DIALOG_MANAGER <target>] [PLUGIN_NAME <text>] [SHELL] [OUTPUT_DIR <dir>])
#
# Builds the product module <Name>.aip into QX_PLUGIN_DIR (through qx_add_module) with
# everything a product needs, so that a product's CMakeLists.txt is one call:
#
#   qx_add_product(Vestora
#     SOURCES src/VestoraPlugin.cpp src/VestoraPanel.cpp
#     LIBS qx_geometry_ops
#     RESOURCES vestora/resources
#     PLUGIN_BASE tool_query)
#
# - SOURCES: the product's own sources.
# - LIBS: further libraries (the geometry, ...); linked privately.
# - RESOURCES: the product's resource folder, relative to the top of the source tree
#   (<product>/resources for a product, resources/<module> for the other modules); its resources.txt is embedded with qx_embed_resources.
# - PLUGIN_BASE: the plug-in base variant, by its operation (tool_query,
#   transform_again, script_message) or its full target name; the sixty-operation
#   plugin_base when left out.
# - DIALOG_MANAGER: what serves the plug-in base's calls into the dialog manager
#   (plugin_base/include/plugin_base/DialogManagerSeam.h); the dialog manager's bridge
#   qxdm_pbdm when left out. Only test modules name another (a fake).
# - PLUGIN_NAME: the name in the module's property list, which the host shows for the
#   module until the module sets its own; <Name> when left out.
# - SHELL: the product's plug-in object derives from the product shell
#   (plugin_base/ProductShell.h, library plugin_base_shell), which is built over the
#   sixty-operation plug-in base, or with PLUGIN_BASE transform_again, tool_query or
#   script_message over that variant (plugin_base_shell_transform_again,
#   plugin_base_shell_tool_query, plugin_base_shell_script_message); SHELL takes no other
#   PLUGIN_BASE.
# - NO_PLUGIN: the module has an entry of its own and no plug-in object: it links the
#   plug-in base's services (streams, envoy client, help links, product helpers) without
#   `Plugin` and its `PluginMain`; takes no PLUGIN_BASE and no SHELL.
# - OUTPUT_DIR: where the module goes instead of QX_PLUGIN_DIR (a test-only product stays
#   out of the plug-in folder that the main job loads).
# The module links the plug-in base variant and the dialog manager, and the product's
# folder is on its private include path. Every product module exports its property list
# (host/HostMessages.h), generated here.
include_guard(GLOBAL)
include(QXModule)
include(QXResources)

function(qx_add_product name)
  cmake_parse_arguments(ARG "SHELL;NO_PLUGIN" "RESOURCES;PLUGIN_BASE;DIALOG_MANAGER;PLUGIN_NAME;OUTPUT_DIR" "SOURCES;LIBS"
                        ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qx_add_product(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "qx_add_product(${name}): SOURCES is required")
  endif()

  if(NOT ARG_PLUGIN_BASE)
    set(base plugin_base)
  elseif(TARGET plugin_base_${ARG_PLUGIN_BASE})
    set(base plugin_base_${ARG_PLUGIN_BASE})
  else()
    set(base ${ARG_PLUGIN_BASE})
  endif()
  if(NOT TARGET ${base})
    message(FATAL_ERROR "qx_add_product(${name}): no plug-in base variant '${ARG_PLUGIN_BASE}'")
  endif()
  if(ARG_NO_PLUGIN)
    if(ARG_SHELL OR ARG_PLUGIN_BASE)
      message(FATAL_ERROR "qx_add_product(${name}): NO_PLUGIN takes no SHELL and no PLUGIN_BASE")
    endif()
    set(base plugin_base_helpers plugin_base_common)
  elseif(ARG_SHELL)
    if(base STREQUAL "plugin_base")
      set(base plugin_base_shell plugin_base)
    elseif(base STREQUAL "plugin_base_transform_again")
      set(base plugin_base_shell_transform_again plugin_base_transform_again)
    elseif(base STREQUAL "plugin_base_tool_query")
      set(base plugin_base_shell_tool_query plugin_base_tool_query)
    elseif(base STREQUAL "plugin_base_script_message")
      set(base plugin_base_shell_script_message plugin_base_script_message)
    else()
      message(FATAL_ERROR "qx_add_product(${name}): the product shell is built over plugin_base, "
                          "plugin_base_transform_again, plugin_base_tool_query or "
                          "plugin_base_script_message, not '${base}'")
    endif()
  endif()

  # The dialog manager: the bridge that serves the plug-in base's calls (it brings the
  # dialog manager's own suites and windows along), or what the caller names instead.
  if(ARG_DIALOG_MANAGER)
    set(dialog_manager ${ARG_DIALOG_MANAGER})
  else()
    set(dialog_manager qxdm_pbdm)
  endif()
  if(NOT TARGET ${dialog_manager})
    message(FATAL_ERROR "qx_add_product(${name}): no dialog manager target '${dialog_manager}'")
  endif()

  # The property list: the module's kind and the name the host shows before the module
  # sets its own. The name is written as a C string with its quotes and backslashes escaped.
  if(NOT ARG_PLUGIN_NAME)
    set(ARG_PLUGIN_NAME ${name})
  endif()
  string(REPLACE "\\" "\\\\" pipl_name "${ARG_PLUGIN_NAME}")
  string(REPLACE "\"" "\\\"" pipl_name "${pipl_name}")
  set(pipl_source ${CMAKE_CURRENT_BINARY_DIR}/${name}PropertyList.cpp)
  file(CONFIGURE OUTPUT ${pipl_source} @ONLY CONTENT
"// Generated by qx_add_product: the property list of the ${name} module.
#include \"host/HostMessages.h\"

QX_EXPORT const HostPropertyList PluginPropertyList = {kHostPropertyListCheck, kHostPluginKind,
                                                       \"@pipl_name@\"};
")

  set(output_dir)
  if(ARG_OUTPUT_DIR)
    set(output_dir OUTPUT_DIR ${ARG_OUTPUT_DIR})
  endif()
  qx_add_module(${name} ${output_dir}
    SOURCES ${ARG_SOURCES} ${pipl_source}
    LIBS ${base} ${dialog_manager} ${ARG_LIBS} qxhost_api)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_RESOURCES)
    qx_embed_resources(${name} DIR ${ARG_RESOURCES})
  endif()
endfunction()

# qx_add_product_part(<target> SOURCES ... [LIBS ...] [PRIVATE_INCLUDES ...])
#
# One part of a product (a feature folder: an effect, its panels, its tools, the
# settings): a static library of SOURCES whose include/ folder is public, linked publicly
# to LIBS, in the suite's language version. A part names no plug-in base variant and no
# dialog-manager seam: those are picked once, by qx_add_product.
#
#   qx_add_product_part(vestora_offset
#     SOURCES src/OffsetEffect.cpp src/BlockShadowEffect.cpp
#     LIBS vestora_shell vestora_helpers)
#
# - PRIVATE_INCLUDES: further folders on the part's private include path.
function(qx_add_product_part name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_INCLUDES" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qx_add_product_part(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "qx_add_product_part(${name}): SOURCES is required")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_PRIVATE_INCLUDES)
    target_include_directories(${name} PRIVATE ${ARG_PRIVATE_INCLUDES})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  target_compile_features(${name} PUBLIC cxx_std_23)
endfunction()
