# Features: one library (static, or shared under MORVANE_SHARED_LIBS) and one QML module per
# folder of src/features/.
#
#   morvane_add_feature(<name> URI Morvane.<Name> [DEPENDS <feature>...] [LIBS <target>...]
#                       [EXCLUDE <regex>])
#
# in src/features/<name>/CMakeLists.txt makes the library `morvane_<name>` of every .cpp, .h and
# .qml file under the folder (but those whose path matches EXCLUDE: sources of a plugin built
# on its own), the QML module of the URI (imported as `import Morvane.<Name>`,
# files under qrc:/qt/qml/Morvane/<Name>/) and its static plugin `morvane_<name>plugin`, whose
# class `Morvane<Name>Plugin` every executable that loads the module imports (the entry and the
# tests do it through the generated list, see morvane_feature_plugin_imports). A feature links the
# core, the kit (the QML module `Morvane`) and the features it names under DEPENDS; the link
# graph check below refuses any other link to a feature.

set_property(GLOBAL PROPERTY MORVANE_FEATURES "")

function(morvane_add_feature name)
  cmake_parse_arguments(ARG "" "URI;EXCLUDE" "DEPENDS;LIBS" ${ARGN})
  if(NOT ARG_URI)
    message(FATAL_ERROR "morvane_add_feature(${name}): URI Morvane.<Name> is required")
  endif()
  string(REPLACE "." "" plugin_class "${ARG_URI}")
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE found_cpp CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(ARG_EXCLUDE)
    list(FILTER found_cpp EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  file(GLOB_RECURSE found_qml CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.qml)
  foreach(qml IN LISTS found_qml)
    get_filename_component(base ${qml} NAME_WE)
    if(base MATCHES "Singleton$")
      set_source_files_properties(${qml} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
  endforeach()

  set(target morvane_${name})
  # The QML modules of the declared features: their types (a property of one of their classes,
  # a component of theirs) are known to this module's type information and to qmllint.
  set(module_dependencies QtQuick Morvane)
  foreach(dep IN LISTS ARG_DEPENDS)
    if(NOT TARGET morvane_${dep})
      message(FATAL_ERROR "morvane_add_feature(${name}): the feature ${dep} it declares is not built before it")
    endif()
    get_target_property(dep_uri morvane_${dep} MORVANE_URI)
    list(APPEND module_dependencies ${dep_uri})
  endforeach()
  # Shared in the sanitizer build (MORVANE_SHARED_LIBS), like the core and the kit: the view
  # tests then map one sanitized copy of each feature rather than each carrying its own. The
  # module's plugin stays static either way, imported the one way by every binary; it is created
  # before the module, which then takes it as it is.
  qt_add_library(${target} ${MORVANE_LIBRARY_TYPE})
  if(MORVANE_SHARED_LIBS)
    qt_add_plugin(${target}plugin STATIC PLUGIN_TYPE qml_plugin CLASS_NAME ${plugin_class}Plugin)
    # Without the <target>_EXPORTS definition: the feature reuses the kit's precompiled header,
    # and must see the same definitions as the header's own build.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path}
    PLUGIN_TARGET ${target}plugin
    CLASS_NAME ${plugin_class}Plugin
    DEPENDENCIES ${module_dependencies}
    IMPORTS Morvane
    QML_FILES ${found_qml}
    SOURCES ${found_cpp})
  # Its plugin is optional in its qmldir, as the kit's is (src/CMakeLists.txt says why).
  if(MORVANE_QML_BYTECODE_ONLY)
    set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  endif()
  morvane_unity(${target} ${MORVANE_UNITY_BATCH_UI})
  morvane_pch(${target} ui)
  # Headers are included from the source root ("features/<name>/..."); the generated type
  # registrations include each registered header by its bare name.
  set(header_dirs)
  foreach(file IN LISTS found_cpp)
    if(file MATCHES "\\.h$")
      get_filename_component(hdir ${file} DIRECTORY)
      list(APPEND header_dirs ${hdir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  target_include_directories(${target} PRIVATE ${header_dirs})
  set(feature_links)
  foreach(dep IN LISTS ARG_DEPENDS)
    list(APPEND feature_links morvane_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC morvane_core morvane_ui ${feature_links} ${ARG_LIBS})
  set_property(TARGET ${target} PROPERTY MORVANE_DECLARED_FEATURES "${ARG_DEPENDS}")
  set_property(TARGET ${target} PROPERTY MORVANE_PLUGIN_CLASS "${plugin_class}Plugin")
  set_property(TARGET ${target} PROPERTY MORVANE_URI "${ARG_URI}")
  set_property(GLOBAL APPEND PROPERTY MORVANE_FEATURES ${name})
endfunction()

# Writes a source file that imports the static QML plugins of the named features (and of what
# they declare), for an executable that loads their modules; gives its path in out_var.
function(morvane_feature_plugin_imports out_var file_name)
  set(seen)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue f)
    if(f IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${f})
    get_target_property(deps morvane_${f} MORVANE_DECLARED_FEATURES)
    if(deps)
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(text "// Generated by CMake: the static QML plugins of the features this binary loads.\n#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(f IN LISTS seen)
    get_target_property(cls morvane_${f} MORVANE_PLUGIN_CLASS)
    string(APPEND text "Q_IMPORT_QML_PLUGIN(${cls})\n")
  endforeach()
  set(path ${CMAKE_CURRENT_BINARY_DIR}/${file_name})
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}")
  set(${out_var} ${path} PARENT_SCOPE)
  set(${out_var}_FEATURES ${seen} PARENT_SCOPE)
endfunction()

# The link graph is the layer rule: the core links neither the kit nor a feature, the kit links
# no feature, and a feature links only the features it declares. Checked at configure time over
# the targets' direct links, so a wrong link fails before anything compiles.
function(morvane_link_graph_violations out_var features)
  set(problems)
  set(feature_targets)
  foreach(f IN LISTS features)
    list(APPEND feature_targets morvane_${f} morvane_${f}plugin)
  endforeach()
  foreach(lower morvane_core morvane_ui)
    if(NOT TARGET ${lower})
      continue()
    endif()
    get_target_property(links ${lower} LINK_LIBRARIES)
    get_target_property(ilinks ${lower} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS links ilinks)
      if(l IN_LIST feature_targets)
        list(APPEND problems "${lower} links the feature target ${l}")
      endif()
      if(lower STREQUAL "morvane_core" AND (l STREQUAL "morvane_ui" OR l STREQUAL "morvane_uiplugin"))
        list(APPEND problems "morvane_core links the kit (${l})")
      endif()
    endforeach()
  endforeach()
  foreach(f IN LISTS features)
    get_target_property(declared morvane_${f} MORVANE_DECLARED_FEATURES)
    if(NOT declared)
      set(declared)
    endif()
    get_target_property(links morvane_${f} LINK_LIBRARIES)
    get_target_property(ilinks morvane_${f} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS links ilinks)
      foreach(other IN LISTS features)
        if(other STREQUAL f)
          continue()
        endif()
        if((l STREQUAL "morvane_${other}" OR l STREQUAL "morvane_${other}plugin") AND NOT other IN_LIST declared)
          list(APPEND problems "morvane_${f} links the feature ${other}, which its CMakeLists does not declare")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out_var} "${problems}" PARENT_SCOPE)
endfunction()

function(morvane_check_link_graph)
  get_property(features GLOBAL PROPERTY MORVANE_FEATURES)
  morvane_link_graph_violations(problems "${features}")
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "The link graph breaks the layer rule:\n  ${text}")
  endif()
endfunction()
