# Helpers that keep every target of ours built the same way.

# Our own code builds warning-free.
function(tavrin_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# Qt and the standard library are parsed once, not once per file. `kind` is core (Qt Core only),
# gui (Qt Gui and Widgets too) or a test kind of either, which adds GoogleTest. Each kind's header
# is built once, by a target of its own, and every target of that kind reuses it: one is about
# 200 MB, and a copy per target filled the disk.
set(TAVRIN_PCH_core
  <algorithm> <cmath> <functional> <map> <memory> <optional> <utility> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
  <QList> <QObject> <QString> <QStringList> <QTimeZone> <QUrl>)
set(TAVRIN_PCH_gui ${TAVRIN_PCH_core} <QColor> <QFont> <QImage> <QPainter> <QWidget>)
set(TAVRIN_PCH_core_LIBS Qt6::Core)
set(TAVRIN_PCH_gui_LIBS Qt6::Gui Qt6::Widgets)
function(tavrin_precompile target kind)
  set(owner "TavrinPrecompiled-${kind}")
  if(NOT TARGET ${owner})
    set(base ${kind})
    set(extra)
    if(kind MATCHES "^test-(.*)$")
      set(base ${CMAKE_MATCH_1})
      set(extra <gmock/gmock.h> <gtest/gtest.h>)
    endif()
    add_library(${owner} OBJECT "${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp")
    target_link_libraries(${owner} PRIVATE ${TAVRIN_PCH_${base}_LIBS})
    if(extra)
      target_link_libraries(${owner} PRIVATE GTest::gmock)
    endif()
    tavrin_warnings(${owner})
    target_precompile_headers(${owner} PRIVATE ${TAVRIN_PCH_${base}} ${extra})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Most of a file's compile time is the fixed cost of a translation unit (loading the precompiled
# header takes seconds), so a target's files are compiled a few at a time, in batches of neighbours
# in path order. Names local to a file (anonymous namespaces, `static`) must therefore be distinct
# across its target. A file that includes X11's headers compiles alone: their macros (None, Bool,
# Status…) break the Qt headers of the files after it. TAVRIN_UNITY_BUILD=OFF compiles every file alone.
function(tavrin_unity target sources)
  if(NOT TAVRIN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TAVRIN_UNITY_BATCH_SIZE})
  # GCC takes every file but the compiled one for a header, and would call a test fixture of an
  # anonymous namespace in a batched file a header's mistake.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$")
      file(STRINGS "${source}" x11 LIMIT_COUNT 1 REGEX "^#include [<\"]((.*/)?X11Windows\\.h|X11/)")
      if(x11)
        set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endif()
  endforeach()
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

# A target sees only its own folder and the folders of what it links, so an include of a layer
# above it does not compile. Includes stay written from `Sources/` ("OstrelCore/Models/X.h"): the
# target's include root in the build tree mirrors that spelling with links to its own folder
# (to each entry of it but `hidden`, the subfolders other targets own).
function(tavrin_include_root out target dir hidden)
  file(RELATIVE_PATH area "${CMAKE_SOURCE_DIR}/Sources" "${dir}")
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  # Links only: removing the root never reaches into the folders they point at.
  file(REMOVE_RECURSE "${root}")
  if(hidden)
    file(GLOB entries RELATIVE "${dir}" "${dir}/*")
    list(REMOVE_ITEM entries ${hidden})
    file(MAKE_DIRECTORY "${root}/${area}")
    foreach(entry ${entries})
      file(CREATE_LINK "${dir}/${entry}" "${root}/${area}/${entry}" SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent "${root}/${area}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${dir}" "${root}/${area}" SYMBOLIC)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# A static library from every source under `dir` (an interface library while the folder is still empty).
# HIDE names subfolders of `dir` that other targets own: their sources and headers are not this one's.
# Usage: tavrin_library(NAME DIR dir [EXCLUDE regex] [HIDE folder...] [PCH core|gui] LIBS ...)
function(tavrin_library name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE;PCH" "HIDE;LIBS" ${ARGN})
  tavrin_sources(all "${ARG_DIR}")
  if(ARG_EXCLUDE)
    list(FILTER all EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  foreach(folder ${ARG_HIDE})
    list(FILTER all EXCLUDE REGEX "^${ARG_DIR}/${folder}/")
  endforeach()
  set(sources ${all})
  list(FILTER sources INCLUDE REGEX "\\.(cpp|c)$")
  tavrin_include_root(root ${name} "${ARG_DIR}" "${ARG_HIDE}")
  if(sources)
    add_library(${name} STATIC ${all})
    tavrin_autogen_follows(${name} "${all}")
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    tavrin_warnings(${name})
    tavrin_unity(${name} "${sources}")
    if(ARG_PCH)
      tavrin_precompile(${name} ${ARG_PCH})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()
