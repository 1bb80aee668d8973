cmake_minimum_required(VERSION 3.20)

# Reads every #include "..." of the C++ files under SOURCE_DIR (src/) and fails when one runs
# against the layer order, naming the file and line, or when a group of files includes itself
# round (a header and its source count as one unit there). Two rules hold for the views on top:
# they include nothing from net/ (they reach the server through a service or repository), and
# they keep no process-wide slot of their own (a static setter, or a static holding a function,
# a smart pointer or a QPointer): what they need comes from the composition root.
#
# The views include of the side panel only the records they share with it and the panel's
# interface (view_panel_records below).
#
# Layers, lowest first; folders of the same rank may include each other. The files directly in
# src/ (the entries) may include everything.
set(layer_order
  "utils" "config" "storage" "net" "models" "state" "services app repositories core"
  "routing" "view_models" "theme" "widgets kit" "pages" "features")
set(rank 0)
foreach(level IN LISTS layer_order)
  string(REPLACE " " ";" folders "${level}")
  foreach(folder IN LISTS folders)
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
set(top_rank ${rank})

# The layer of a path relative to src/: its first folder, or the top for the entries.
function(layer_of path out_folder out_rank)
  string(FIND "${path}" "/" slash)
  if(slash EQUAL -1)
    set(${out_folder} "(entry)" PARENT_SCOPE)
    set(${out_rank} ${top_rank} PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${path}" 0 ${slash} folder)
  set(${out_folder} "${folder}" PARENT_SCOPE)
  if(DEFINED rank_${folder})
    set(${out_rank} ${rank_${folder}} PARENT_SCOPE)
  else()
    set(${out_rank} "" PARENT_SCOPE)
  endif()
endfunction()

# The line number of the first line of the file that holds the text.
function(line_of file text out)
  file(READ "${file}" content)
  string(FIND "${content}" "${text}" pos)
  string(SUBSTRING "${content}" 0 ${pos} before)
  string(REGEX REPLACE "[^\n]" "" newlines "${before}")
  string(LENGTH "${newlines}" count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

set(view_folders theme widgets kit pages)

# Slots of the views that may stay, each as "path:name" with its reason beside it.
set(allowed_view_slots)
# Slots of the views that are still to move to the composition root. The list only shrinks: an
# entry whose slot is gone fails too, so that it is taken off.
set(view_slots_to_move)
set(view_slots_seen)
# Includes of net/ in the views still to move behind a service or repository, as
# "path:included". Shrinks only, as the list above.
set(view_net_includes_to_move)
set(view_net_includes_seen)
# What the views may include of the side panel's folders: the records the app shares with the
# panel and the panel as the rest of the app asks things of it. Its controller, content, buffers,
# players and video tools are the side panel feature's own.
set(view_panel_records
  "core/artifact_panel/abstract_artifact_panel.h" "services/artifact_panel/artifact.h"
  "services/artifact_panel/artifact_format_detector.h" "services/artifact_panel/artifact_io.h"
  "services/artifact_panel/manuscript_open_payload.h" "services/artifact_panel/open_artifact.h")
# Calls in the views of a process-wide accessor (X::instance(), X::current(), X::shared(); Qt's
# own are not counted), as "path:Class::accessor", still to move to the composition root: the
# view takes the object from the AppServices of its engine (classBegin) or from its maker. Shrinks
# only, as the lists above.
set(view_accessors_to_move)
set(view_accessors_seen)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(problems)
set(units)
foreach(file IN LISTS files)
  layer_of("${file}" folder own_rank)
  if(own_rank STREQUAL "")
    list(APPEND problems "src/${file}:1: the folder ${folder}/ has no place in the layer order (tests/core/layers/check_layers.cmake)")
    continue()
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${file}")
  list(APPEND units "${unit}")

  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(include_line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${include_line}")
    # As the compiler finds it: from src/, else beside the including file. Anything else
    # (generated files) is not part of the layers.
    if(EXISTS "${SOURCE_DIR}/${included}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${included}")
      set(target "${included}")
    elseif(EXISTS "${SOURCE_DIR}/${dir}/${included}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${dir}/${included}")
      cmake_path(SET target NORMALIZE "${dir}/${included}")
    else()
      continue()
    endif()
    layer_of("${target}" target_folder target_rank)
    if(folder IN_LIST view_folders AND target_folder STREQUAL "net")
      list(APPEND view_net_includes_seen "${file}:${target}")
    endif()
    if(folder IN_LIST view_folders AND target_folder STREQUAL "net" AND NOT "${file}:${target}" IN_LIST view_net_includes_to_move)
      line_of("${SOURCE_DIR}/${file}" "${include_line}" line)
      list(APPEND problems
        "src/${file}:${line}: ${folder}/ includes \"${included}\" from net/: views reach the server through a service or repository")
    endif()
    if(folder IN_LIST view_folders AND target MATCHES "^services/(artifact_panel|video)/" AND NOT target IN_LIST view_panel_records)
      line_of("${SOURCE_DIR}/${file}" "${include_line}" line)
      list(APPEND problems
        "src/${file}:${line}: ${folder}/ includes \"${included}\" of the side panel: views ask the panel through AbstractArtifactPanel")
    endif()
    if(target_rank STREQUAL "" OR target_rank GREATER own_rank)
      line_of("${SOURCE_DIR}/${file}" "${include_line}" line)
      list(APPEND problems
        "src/${file}:${line}: ${folder}/ includes \"${included}\" from ${target_folder}/, a higher layer")
    endif()
    string(REGEX REPLACE "\\.(h|cpp)$" "" target_unit "${target}")
    if(NOT target_unit STREQUAL unit)
      list(APPEND edges_${unit} "${target_unit}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)

# The views' process-wide slots.
foreach(file IN LISTS files)
  layer_of("${file}" folder own_rank)
  if(NOT folder IN_LIST view_folders)
    continue()
  endif()
  set(setters)
  if(file MATCHES "\\.h$")
    file(STRINGS "${SOURCE_DIR}/${file}" setters REGEX "^[ \t]*static[ \t]+void[ \t]+(set|install)[A-Za-z0-9_]*[ \t]*\\(")
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" holders
    REGEX "^[ \t]*static[ \t]+(std::(unique_ptr|shared_ptr|weak_ptr|function)|QPointer)<.*>[ \t]+[A-Za-z0-9_]+[ \t]*(;|=|\\{)")
  foreach(slot_line IN LISTS setters holders)
    if(slot_line MATCHES "static[ \t]+void[ \t]+((set|install)[A-Za-z0-9_]*)[ \t]*\\(")
      set(name "${CMAKE_MATCH_1}")
    else()
      string(REGEX REPLACE "^.*>[ \t]+([A-Za-z0-9_]+)[ \t]*(;|=|\\{).*$" "\\1" name "${slot_line}")
    endif()
    set(key "${file}:${name}")
    list(APPEND view_slots_seen "${key}")
    if(NOT key IN_LIST allowed_view_slots AND NOT key IN_LIST view_slots_to_move)
      line_of("${SOURCE_DIR}/${file}" "${slot_line}" line)
      list(APPEND problems
        "src/${file}:${line}: ${folder}/ keeps a process-wide slot (${name}): take it from the composition root (AppServices) instead")
    endif()
  endforeach()
endforeach()
# The views' calls of process-wide accessors.
foreach(file IN LISTS files)
  layer_of("${file}" folder own_rank)
  if(NOT folder IN_LIST view_folders)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" accessor_lines REGEX "[A-PR-Z][A-Za-z0-9_]*::(instance|current|shared)\\(\\)")
  foreach(accessor_line IN LISTS accessor_lines)
    string(REGEX MATCHALL "[A-Za-z0-9_]*[A-PR-Z][A-Za-z0-9_]*::(instance|current|shared)\\(\\)" calls "${accessor_line}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "\\(\\)$" "" call "${call}")
      if(NOT call MATCHES "^[A-PR-Z]")
        continue()
      endif()
      set(key "${file}:${call}")
      list(APPEND view_accessors_seen "${key}")
      if(NOT key IN_LIST view_accessors_to_move)
        line_of("${SOURCE_DIR}/${file}" "${call}" line)
        list(APPEND problems
          "src/${file}:${line}: ${folder}/ calls ${call}(), a process-wide accessor: take the object from the composition root (AppServices) instead")
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(key IN LISTS view_accessors_to_move)
  if(NOT key IN_LIST view_accessors_seen)
    list(APPEND problems "${key} is no longer called: take it off view_accessors_to_move (tests/core/layers/check_layers.cmake)")
  endif()
endforeach()
foreach(key IN LISTS view_net_includes_to_move)
  if(NOT key IN_LIST view_net_includes_seen)
    list(APPEND problems "${key} is no longer included: take it off view_net_includes_to_move (tests/core/layers/check_layers.cmake)")
  endif()
endforeach()
foreach(key IN LISTS view_slots_to_move)
  if(NOT key IN_LIST view_slots_seen)
    list(APPEND problems "${key} has moved to the composition root: take it off view_slots_to_move (tests/core/layers/check_layers.cmake)")
  endif()
endforeach()

# Cycles: take away, round after round, every unit whose includes are all taken away already.
# What stays includes itself round or leads into such a round.
set(remaining ${units})
while(TRUE)
  set(kept)
  foreach(unit IN LISTS remaining)
    set(open FALSE)
    foreach(target IN LISTS edges_${unit})
      if(NOT gone_${target})
        set(open TRUE)
        break()
      endif()
    endforeach()
    if(open)
      list(APPEND kept "${unit}")
    else()
      set(gone_${unit} TRUE)
    endif()
  endforeach()
  list(LENGTH remaining before)
  list(LENGTH kept after)
  set(remaining ${kept})
  if(after EQUAL before OR after EQUAL 0)
    break()
  endif()
endwhile()
if(remaining)
  # Walk from one of them along includes that stay until a unit comes round again.
  list(GET remaining 0 unit)
  set(path)
  while(NOT unit IN_LIST path)
    list(APPEND path "${unit}")
    foreach(target IN LISTS edges_${unit})
      if(NOT gone_${target})
        set(unit "${target}")
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND path "${unit}" start)
  list(SUBLIST path ${start} -1 cycle)
  list(APPEND cycle "${unit}")
  list(JOIN cycle " -> " text)
  list(APPEND problems "include cycle: ${text}")
endif()

list(LENGTH files count)
if(problems)
  list(JOIN problems "\n" text)
  message("${text}")
  message(FATAL_ERROR "layers: the includes of the ${count} files under src/ break the layer order")
endif()
message("layers: the includes of the ${count} files under src/ keep the layer order and form no cycle")
