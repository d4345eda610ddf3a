# qx_add_product(<Name> SOURCES ... [LIBS ...] [RESOURCES <folder>] [PLUGIN_BASE <variant>]
#                [DIALOG_MANAGER <target>])
#
# Builds the product module <Name>.aip into QX_PLUGIN_DIR (through qx_add_module) with
# everything a product needs, so that a product's CMakeLists.txt is one call:
#
#   qx_add_product(Vestora
#     SOURCES src/VestoraPlugin.cpp src/VestoraPanel.cpp
#     LIBS qx_geometry_ops
#     RESOURCES resources/vestora
#     PLUGIN_BASE tool_query)
#
# - SOURCES: the product's own sources.
# - LIBS: further libraries (the geometry, ...); linked privately.
# - RESOURCES: the product's resource folder, relative to the top of the source tree
#   (resources/<module>); its resources.txt is embedded with qx_embed_resources.
# - PLUGIN_BASE: the plug-in base variant, by its operation (tool_query,
#   transform_again, script_message) or its full target name; the sixty-operation
#   plugin_base when left out.
# - DIALOG_MANAGER: what serves the plug-in base's calls into the dialog manager
#   (plugin_base/include/plugin_base/DialogManagerSeam.h); the dialog manager's bridge
#   qxdm_pbdm when left out. Only test modules name another (a fake).
# The module links the plug-in base variant and the dialog manager, and the product's
# folder is on its private include path.
include_guard(GLOBAL)
include(QXModule)
include(QXResources)

function(qx_add_product name)
  cmake_parse_arguments(ARG "" "RESOURCES;PLUGIN_BASE;DIALOG_MANAGER" "SOURCES;LIBS" ${ARGN})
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

  qx_add_module(${name}
    SOURCES ${ARG_SOURCES}
    LIBS ${base} ${dialog_manager} ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_RESOURCES)
    qx_embed_resources(${name} DIR ${ARG_RESOURCES})
  endif()
endfunction()
