cmake_minimum_required(VERSION 3.20)

# Nothing of src/ holds state for the whole process but what the process itself has once: each
# composition root makes its own and hands it to what it makes. Fails on a static object in a
# function or a class of a source file (function_local_statics.cmake) that is not listed below;
# the list only shrinks: an entry whose holder is gone fails too, so that it is taken off.
include(${CMAKE_CURRENT_LIST_DIR}/function_local_statics.cmake)

# "path:name" (relative to src/), each with its reason.
set(allowed_statics
  # Qt's message hook is one per process; the console log it forwards to, and the hook before it.
  "app/console_log_service.cpp:targetMutex" "app/console_log_service.cpp:target"
  "app/console_log_service.cpp:earlier" "app/console_log_service.cpp:handling"
  # The browser plugin is loaded once into the process, and why it could not be.
  "app/web_view_plugin.cpp:plugin" "app/web_view_plugin.cpp:error"
  # The browser knows a URL scheme only when registered before it starts, once per process.
  "widgets/auth/web_view/web_view_auth_window.cpp:registered"
  # The plugin modules the process loaded (a library is loaded once).
  "utils/module_loader.cpp:lock" "utils/module_loader.cpp:loaded"
  # The keyring's worker thread and its jobs' home.
  "storage/credential_store.cpp:holder"
  # A counter that names each in-memory store apart.
  "storage/box_store.cpp:counter"
  # The environment's values as a test overrides them.
  "config/env_config.cpp:o"
  # The demo camera feeds, read once from the resources.
  "config/demo_camera_feeds.cpp:table" "config/demo_camera_feeds.cpp:read"
  # Caches of immutable data: decoded pictures, the icon font's glyphs, the previews read from a
  # widget's (immutable, shared) metadata, the page files found in the resources.
  "theme/ui/picture_item.cpp:pictures" "theme/ui/picture_item.cpp:lock"
  "widgets/auth/auth_decorations.cpp:pictures" "theme/ui/icons.cpp:icons"
  "models/widget_preview/home_widget_preview.cpp:cache" "widgets/router/router_bridge.cpp:pages"
  # The font substitutions are the application's (QFont's, process-wide), installed once.
  "theme/app_theme.cpp:done"
  # The chart pictures' painter threads, shared so that the charts use two threads in all.
  "widgets/charts/tile_charts.cpp:pool"
)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(problems)
set(seen)
foreach(file IN LISTS files)
  function_local_statics("${SOURCE_DIR}/${file}" holders)
  foreach(holder IN LISTS holders)
    string(REGEX REPLACE "^([0-9]+):(.*)$" "\\1" line "${holder}")
    string(REGEX REPLACE "^([0-9]+):(.*)$" "\\2" name "${holder}")
    list(APPEND seen "${file}:${name}")
    if(NOT "${file}:${name}" IN_LIST allowed_statics)
      list(APPEND problems
        "src/${file}:${line}: the static ${name} holds state for the whole process: let the composition root own it and hand it in")
    endif()
  endforeach()
endforeach()
foreach(key IN LISTS allowed_statics)
  if(NOT key IN_LIST seen)
    list(APPEND problems "${key} is gone: take it off allowed_statics (tests/core/layers/check_statics.cmake)")
  endif()
endforeach()

list(LENGTH files count)
list(LENGTH seen held)
if(problems)
  list(JOIN problems "\n" text)
  message("${text}")
  message(FATAL_ERROR "statics: the ${count} sources under src/ keep a process-wide holder that is not allowed")
endif()
message("statics: the ${count} sources under src/ keep ${held} process-wide holders, each allowed")
