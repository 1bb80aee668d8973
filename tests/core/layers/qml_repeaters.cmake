# Finds the Repeaters of a QML text whose parent element is a Quick Layout. Qt 6.4's layouts keep
# the items they laid out until their next polish pass and read them on a resize before it: a
# Repeater that remakes its delegates there hands the layout freed items. A positioner (Column,
# Row, Flow, Grid) in the layout's cell never gives its children to the layout engine.
#
# The text is read as tokens, enough of QML to follow its braces: comments and strings (which may
# hold braces and quotes), "Type {" (an element), "component Name: Type {" (an inline component,
# whose root has no parent here), any other "{" (a JavaScript block, an object literal, a grouped
# property) and "}". A Repeater's own objectName and model (the text after "model:" up to the end
# of the line, a brace, a quote or a comment) name it.

string(ASCII 1 _qr_semi)
string(ASCII 2 _qr_open_bracket)
string(ASCII 3 _qr_close_bracket)
string(ASCII 4 _qr_backslash)
set(_qr_layouts RowLayout ColumnLayout GridLayout)
set(_qr_tokens
  "//[^\n]*"
  "/\\*([^*]|\\*+[^*/])*\\*+/"
  "\"([^\"${_qr_backslash}]|${_qr_backslash}.)*\""
  "'([^'${_qr_backslash}]|${_qr_backslash}.)*'"
  "`([^`${_qr_backslash}]|${_qr_backslash}.)*`"
  "component[ \t]+[A-Za-z0-9_]+[ \t]*:[ \t]*[A-Za-z0-9_.]*[ \t\n]*{"
  "[A-Z][A-Za-z0-9_]*[ \t\n]*{"
  "objectName[ \t]*:[ \t]*\"[^\"\n${_qr_backslash}]*\""
  "[A-Za-z0-9_.]*model[ \t]*:[^\n{}\"'/${_qr_semi}]*"
  "[{}\n]")
list(JOIN _qr_tokens "|" _qr_token_regex)

# Sets out to the list of "line|objectName|model" of each Repeater directly in a Layout of the
# text (objectName or model empty where the Repeater has none; in the model, "[" and "]" are
# kept as stand-ins; qml_repeaters_readable puts them back).
function(layout_repeaters_of text out)
  string(REPLACE "\\" "${_qr_backslash}" text "${text}")
  string(REPLACE ";" "${_qr_semi}" text "${text}")
  string(REPLACE "[" "${_qr_open_bracket}" text "${text}")
  string(REPLACE "]" "${_qr_close_bracket}" text "${text}")
  string(REGEX MATCHALL "${_qr_token_regex}" tokens "${text}")
  set(found)
  set(line 1)
  # The stack of open braces: an element's type, "(component)" for an inline component's root
  # and "{" for any other brace.
  set(depth 0)
  set(open_0 "(file)")
  foreach(token IN LISTS tokens)
    if(token STREQUAL "\n")
      math(EXPR line "${line} + 1")
      continue()
    endif()
    if(token STREQUAL "}")
      if(depth GREATER 0)
        if(open_${depth} STREQUAL "Repeater" AND parent_${depth} IN_LIST _qr_layouts)
          list(APPEND found "${line_${depth}}|${name_${depth}}|${model_${depth}}")
        endif()
        math(EXPR depth "${depth} - 1")
      endif()
      continue()
    endif()
    if(token STREQUAL "{")
      set(parent "${open_${depth}}")
      math(EXPR depth "${depth} + 1")
      set(open_${depth} "{")
      continue()
    endif()
    string(SUBSTRING "${token}" 0 1 first)
    if(first STREQUAL "/" OR first STREQUAL "\"" OR first STREQUAL "'" OR first STREQUAL "`")
      string(REGEX REPLACE "[^\n]" "" newlines "${token}")
      string(LENGTH "${newlines}" count)
      math(EXPR line "${line} + ${count}")
      continue()
    endif()
    if(token MATCHES "^objectName[ \t]*:[ \t]*\"(.*)\"$")
      if(open_${depth} STREQUAL "Repeater")
        set(name_${depth} "${CMAKE_MATCH_1}")
      endif()
      continue()
    endif()
    if(token MATCHES "^model[ \t]*:[ \t]*(.*)$")
      if(open_${depth} STREQUAL "Repeater")
        string(STRIP "${CMAKE_MATCH_1}" model)
        # Brackets stay as their stand-ins: a "[" would join the list's items.
        set(model_${depth} "${model}")
      endif()
      continue()
    endif()
    if(token MATCHES "{$")
      set(start_line ${line})
      string(REGEX REPLACE "[^\n]" "" newlines "${token}")
      string(LENGTH "${newlines}" count)
      math(EXPR line "${line} + ${count}")
      if(token MATCHES "^component[ \t]+[A-Za-z0-9_]+[ \t]*:[ \t]*([A-Za-z0-9_.]*)")
        set(type "${CMAKE_MATCH_1}")
        set(parent "(component)")
      else()
        string(REGEX MATCH "^[A-Za-z0-9_]+" type "${token}")
        set(parent "${open_${depth}}")
      endif()
      string(REGEX REPLACE "^.*\\." "" type "${type}")
      math(EXPR depth "${depth} + 1")
      set(open_${depth} "${type}")
      set(parent_${depth} "${parent}")
      set(line_${depth} ${start_line})
      set(name_${depth} "")
      set(model_${depth} "")
      continue()
    endif()
    # Any other "...model:" (a property of another name ending in "model").
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The name of a found Repeater in an allowance list: "path objectName: name" or "path model:
# text", with "[" and "]" written "<" and ">" (a bracket would join CMake list items).
function(qml_repeater_key path found out)
  string(REGEX REPLACE "^[0-9]+\\|([^|]*)\\|.*$" "\\1" name "${found}")
  string(REGEX REPLACE "^[0-9]+\\|[^|]*\\|" "" model "${found}")
  if(NOT name STREQUAL "")
    set(key "${path} objectName: ${name}")
  else()
    set(key "${path} model: ${model}")
  endif()
  string(REPLACE "${_qr_open_bracket}" "<" key "${key}")
  string(REPLACE "${_qr_close_bracket}" ">" key "${key}")
  string(REPLACE "${_qr_backslash}" "\\" key "${key}")
  set(${out} "${key}" PARENT_SCOPE)
endfunction()
