# Runs qmllint over src/**/*.qml; globbed at test time, so new pages are checked without a
# new configure step. Fails on any message of a category .qmllint.ini sets to "warning".
find_program(qmllint NAMES qmllint qmllint6 HINTS ${QMLLINT_HINTS} /usr/lib/qt6/bin NO_CACHE)
if(NOT qmllint)
  message("qmllint is not installed: skipped")
  return()
endif()
if(NOT EXISTS ${BUILD_DIR}/qml/Morvane/qmldir)
  message(FATAL_ERROR "The QML module has not been built yet (${BUILD_DIR}/qml/Morvane/qmldir)")
endif()

file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.qml)
# Debian's Qt5Compat ships GraphicalEffects without its private plugins.qmltypes, so any file
# that imports the module fails the import check whatever it contains. Only the sheet's blur
# layer imports it, and it is one stock item.
list(FILTER files EXCLUDE REGEX "/SheetBackdropBlur\\.qml$")
list(SORT files)
file(GLOB resources ${BUILD_DIR}/src/.rcc/*.qrc)
set(args --bare -I ${BUILD_DIR}/qml -I ${QT_QML_DIR})
foreach(qrc IN LISTS resources)
  list(APPEND args --resource ${qrc})
endforeach()

execute_process(COMMAND ${qmllint} ${args} ${files}
  WORKING_DIRECTORY ${SOURCE_DIR}/src
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
list(LENGTH files count)
if(out)
  message("${out}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qmllint: warnings in the ${count} QML files (exit code ${rc})")
endif()
message("qmllint: ${count} QML files clean")
