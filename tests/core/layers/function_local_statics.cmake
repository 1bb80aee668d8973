# The scanner of the process-wide holders: the static objects declared inside a function or a
# class of a source file that are not const (a raw pointer made with new counts even when const).
# Such an object is shared by every composition root of the process, so a second root (a test's,
# a restart's) sees what the first left in it.

# Sets out to the names of the holders the file declares, as "line:name", in file order.
function(function_local_statics file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]+static[ \t]")
  file(READ "${file}" content)
  set(found)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]+static[ \t]+" "" rest "${line}")
    # Template arguments may hold any of the marks below: each goes, innermost first.
    set(previous "")
    while(NOT rest STREQUAL previous)
      set(previous "${rest}")
      string(REGEX REPLACE "<[^<>]*>" "@" rest "${rest}")
    endwhile()
    string(REGEX REPLACE "\\[[0-9A-Za-z_: ]*\\]" "" rest "${rest}")
    # The declared name ends where its initialiser, its argument list or the statement begins.
    if(NOT rest MATCHES "^([^(=;{]*[A-Za-z0-9_])[ \t]*([(=;{])(.*)$")
      continue()
    endif()
    set(declared "${CMAKE_MATCH_1}")
    set(stop "${CMAKE_MATCH_2}")
    set(after "${CMAKE_MATCH_3}")
    # A function (a member of a class in the file): its parentheses are empty, run on past the
    # line, or begin with a parameter, a type and its name.
    if(stop STREQUAL "(")
      if(after MATCHES "^[ \t]*\\)" OR after MATCHES "^[ \t]*$"
         OR after MATCHES "^[^,)]*[A-Za-z0-9_@][ \t*&]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(,|\\)|$)")
        continue()
      endif()
    endif()
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*$" name "${declared}")
    string(REGEX REPLACE "[A-Za-z_][A-Za-z0-9_]*$" "" type "${declared}")
    if(type MATCHES "^(const|constexpr|constinit[ \t]+const|inline[ \t]+const)[ \t]" AND NOT after MATCHES "^[ \t]*new[ \t]")
      continue()
    endif()
    string(FIND "${content}" "${line}" pos)
    string(SUBSTRING "${content}" 0 ${pos} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" count)
    math(EXPR number "${count} + 1")
    list(APPEND found "${number}:${name}")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
