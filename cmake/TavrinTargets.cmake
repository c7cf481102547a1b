# Helpers that keep every target of ours built the same way.

# Our own code builds warning-free.
function(tavrin_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# Qt and the standard library are parsed once per target, not once per file. `kind` is core
# (Qt Core only), gui (Qt Gui and Widgets too) or a test kind of either, which adds GoogleTest.
set(TAVRIN_PCH_core
  <algorithm> <cmath> <functional> <map> <memory> <optional> <utility> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
  <QList> <QObject> <QString> <QStringList> <QTimeZone> <QUrl>)
set(TAVRIN_PCH_gui ${TAVRIN_PCH_core} <QColor> <QFont> <QImage> <QPainter> <QWidget>)
function(tavrin_precompile target kind)
  set(headers ${TAVRIN_PCH_${kind}})
  if(kind MATCHES "^test-(.*)$")
    set(headers ${TAVRIN_PCH_${CMAKE_MATCH_1}} <gmock/gmock.h> <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The sources of an area are the files in its folder, so adding a file needs no CMake edit.
function(tavrin_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c" "${dir}/*.h")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Moc must look again when a folder gains or loses a file. Ninja re-runs a moc step only when its
# stamp is missing, so the stamp goes whenever the target's list of sources changes.
function(tavrin_autogen_follows target sources)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.sources")
  string(REPLACE ";" "\n" content "${sources}")
  set(previous "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" previous)
  endif()
  if(NOT previous STREQUAL content)
    file(WRITE "${list_file}" "${content}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()

# A static library from every source under `dir` (an interface library while the folder is still empty).
# Usage: tavrin_library(NAME DIR dir [EXCLUDE regex] [PCH core|gui] LIBS ...)
function(tavrin_library name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE;PCH" "LIBS" ${ARGN})
  tavrin_sources(sources "${ARG_DIR}")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|c)$")
  if(sources)
    tavrin_sources(all "${ARG_DIR}")
    if(ARG_EXCLUDE)
      list(FILTER all EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    add_library(${name} STATIC ${all})
    tavrin_autogen_follows(${name} "${all}")
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/Sources")
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    tavrin_warnings(${name})
    if(ARG_PCH)
      tavrin_precompile(${name} ${ARG_PCH})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/Sources")
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()
