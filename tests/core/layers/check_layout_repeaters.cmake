cmake_minimum_required(VERSION 3.20)

# Fails on a Repeater of a QML file under SOURCE_DIR (src/) whose parent element is a RowLayout,
# ColumnLayout or GridLayout, unless the allowance list below names it, and on an allowed entry
# that no longer names one (the list only shrinks). Qt 6.4's layouts keep the items they laid out
# until their next polish pass, and a resize before it (the shell's width animations tick between
# frames with the threaded render loop) reads the delegates a Repeater has just deleted. The
# delegates go into a Column, Row, Flow or Grid in the layout's cell, with plain width and height
# in place of their Layout sizing. With -DSELF_TEST=ON the parser is tried on snippets instead.
include(${CMAKE_CURRENT_LIST_DIR}/qml_repeaters.cmake)

if(SELF_TEST)
  # Each case: a snippet and the Repeaters it must give, each "line objectName: name" or "line
  # model: text" and joined by ", ", "-" for none.
  function(expect snippet expected)
    layout_repeaters_of("${snippet}" found)
    set(keys)
    foreach(repeater IN LISTS found)
      string(REGEX MATCH "^[0-9]+" line "${repeater}")
      qml_repeater_key("${line}" "${repeater}" key)
      list(APPEND keys "${key}")
    endforeach()
    list(SORT keys COMPARE NATURAL)
    list(JOIN keys ", " found)
    if(found STREQUAL "")
      set(found "-")
    endif()
    if(NOT found STREQUAL expected)
      message(SEND_ERROR "Snippet gave '${found}', not '${expected}':\n${snippet}")
    endif()
  endfunction()
  expect("ColumnLayout {\n  Repeater { model: root.rows\n delegate: Text {} }\n}" "2 model: root.rows")
  # Nested: only the Repeater whose parent is the layout; one in the delegate's own layout too.
  expect("Item {\n RowLayout {\n  Item {\n   Repeater { model: a }\n  }\n  Repeater {\n   objectName: \"cells\"\n   model: b\n   delegate: ColumnLayout {\n    Repeater { model: c }\n   }\n  }\n }\n}"
    "6 objectName: cells, 10 model: c")
  # A layout as the Repeater's delegate is not its parent; nor a Column in a layout's cell.
  expect("Repeater {\n model: rows\n delegate: RowLayout { Text {} }\n}\nGridLayout {\n Column {\n  Repeater { model: x }\n }\n}" "-")
  # Braces, quotes and layouts in comments and strings; a JavaScript block and object literal.
  expect("ColumnLayout { // Repeater { in a comment }\n /* RowLayout { Repeater {\n } */\n property string s: \"} { \\\" Repeater {\"\n function f() { if (a) { return { b: 1 } } }\n Repeater { model: f(); delegate: Item {} }\n}" "6 model: f()")
  # An inline component's root has no parent; its own children have.
  expect("ColumnLayout {\n component Rows: Repeater { model: 3 }\n component Band: Layouts.RowLayout {\n  Repeater { model: [1, 2] }\n }\n}" "4 model: <1, 2>")
  # Qualified types and a Repeater assigned through delegate: in a layout's Repeater's delegate.
  expect("QQL.GridLayout {\n Repeater {\n  model: 4 // four cells\n  delegate: Rectangle { color: \"red\" }\n }\n}" "2 model: 4")
  return()
endif()

# Repeaters in a layout whose model is a fixed list of literal entries or a fixed count: their
# delegates are made once, so the layout never holds a deleted one.
set(allowed_fixed_model
  "features/ads/pages/AdsPage.qml model: <"
  "features/connections/ConnectionSettingsPage.qml model: <"
  "features/connections/OAuthAssetPickerSheet.qml model: 3"
  "features/home/landing/UnifiedHomePage.qml model: 3"
  "features/home/tiles/MobileWidgetCarousel.qml model: 3"
  "features/office/TeamMemberDetailPage.qml model: 4"
  "features/reports/AuditDetailPage.qml model: 2"
  "features/reports/AuditPage.qml model: 3"
  "features/settings/account/AccountDeletionPage.qml model: <"
  "features/settings/account/AutomaticRepliesPage.qml model: <"
  "features/settings/account/AutomaticRepliesPage.qml model: 3"
  "features/settings/account/ThemeSettingsPage.qml model: <"
  "features/settings/notifications/NotificationsSettingsPage.qml model: 5"
  "features/settings/notifications/NotificationsSettingsPage.qml model: 4"
  "features/social/analytics/SocialSection.qml model: 4"
  "features/subjects/OperatesSubjectsPage.qml model: 3"
  "features/supporters/pages/AssociatesPage.qml model: <"
  "features/supporters/pages/BotTab.qml model: <"
  "features/supporters/pages/EditSupportPage.qml model: <"
  "features/supporters/pages/LeaderCard.qml model: <"
  "features/supporters/pages/MyLeadersPage.qml model: 3"
  "features/supporters/pages/OstrelCardPage.qml model: <"
  "theme/ui/TemplateLibraryScaffold.qml model: 4"
  "theme/ui/placeholders/AdsLoadingSkeleton.qml model: 4"
  "theme/ui/placeholders/AdsLoadingSkeleton.qml model: 3"
  "theme/ui/placeholders/ReportDetailLoading.qml model: 3"
)
# Repeaters in a layout whose model changes after the first pass and whose delegates take sizes
# only a layout gives: a cell by row, column and span with weighted widths (TileRichVisual), the
# first section filling the height (TileAccordion), margins or preferred sizes of their own,
# cells of a row layout that shares or centres them (the profile stats share the row's spare width
# equally on top of each cell's own), or the template cards of a grid row, stretched to its
# tallest. Each wants its own column or row by hand.
set(allowed_layout_sizing
  "features/home/tiles/TileAccordion.qml model: root.tile.sections"
  "features/home/tiles/TileRichVisual.qml model: root.tile.stats"
  "features/office/CalendarEventCard.qml model: root.actions"
  "features/office/CalendarSection.qml model: root.controller.dayEvents"
  "features/office/TaskDetailPageV2.qml model: root.controller.addKinds"
  "features/office/TeamMemberDetailPage.qml model: root.controller.taskCounts"
  "features/side_panel/panel/ArtifactPanelHeader.qml model: root.open && (root.bar.showsDeckActions || root.bar.showsImageActions) ? root.frame.headerActions : <>"
  "features/side_panel/panel/saga_review/SagaReviewGridView.qml model: root.artifact ? root.artifact.sections : null"
  "features/social/pages/ProfileHeader.qml model: root.stats"
  "features/social/profile/SocialProfileCard.qml model: root.profile.stats"
  "features/work_items/ProjectDetailPage.qml model: root.controller.membersLoading ? 3 : 0"
  "theme/ui/TemplateLibraryScaffold.qml model: filter.shown"
)


file(GLOB_RECURSE qml_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.qml)
list(SORT qml_files)
set(failures "")
set(seen)
set(count 0)
foreach(path IN LISTS qml_files)
  file(READ ${SOURCE_DIR}/${path} text)
  layout_repeaters_of("${text}" found)
  set(keys_of_file)
  foreach(repeater IN LISTS found)
    math(EXPR count "${count} + 1")
    qml_repeater_key("${path}" "${repeater}" key)
    # Two Repeaters of a file with the same model: the second is "... #2".
    set(base "${key}")
    set(nth 1)
    while(key IN_LIST keys_of_file)
      math(EXPR nth "${nth} + 1")
      set(key "${base} #${nth}")
    endwhile()
    list(APPEND keys_of_file "${key}")
    list(APPEND seen "${key}")
    if(NOT key IN_LIST allowed_fixed_model AND NOT key IN_LIST allowed_layout_sizing)
      string(REGEX MATCH "^[0-9]+" line "${repeater}")
      string(APPEND failures "  ${path}:${line}: a Repeater directly in a Layout (\"${key}\")\n")
    endif()
  endforeach()
endforeach()
foreach(key IN LISTS allowed_fixed_model allowed_layout_sizing)
  if(NOT key IN_LIST seen)
    string(APPEND failures "  \"${key}\" is allowed but no longer in a layout: take it off the list\n")
  endif()
endforeach()
if(PRINT_KEYS)
  foreach(key IN LISTS seen)
    message("    \"${key}\"")
  endforeach()
endif()
if(failures)
  message(FATAL_ERROR "Repeaters laid out directly by a Quick Layout (${count} found):\n${failures}"
    "Put the delegates into a Column, Row, Flow or Grid in the layout's cell.")
endif()
message(STATUS "${count} Repeaters directly in a layout, all allowed")
