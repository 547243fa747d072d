# Precompiled headers: the Qt, GoogleTest and standard headers are parsed once per layer that
# uses them and once for all the tests (and benchmarks) of one kind, instead of once per file.
# With ccache, compilations that use them are cached only with the sloppiness set in the
# top-level CMakeLists.txt.
option(INSPECTOR_PCH "Precompile the heavy Qt, GoogleTest and standard headers" ON)
set(INSPECTOR_STD_PCH <algorithm> <functional> <map> <memory> <string> <string_view> <vector>)
set(INSPECTOR_QTGUI_PCH <QFont> <QImage> <QPainter> <QString> ${INSPECTOR_STD_PCH})
set(INSPECTOR_QT_PCH <QApplication> <QWidget> ${INSPECTOR_QTGUI_PCH})
set(INSPECTOR_TEST_PCH <gtest/gtest.h> ${INSPECTOR_STD_PCH})
set(INSPECTOR_WIDGET_TEST_PCH <gtest/gtest.h> ${INSPECTOR_QT_PCH})

# Test code runs once per build: unoptimised it compiles in about half the time, while the
# layers under test keep the build type's flags. Line tables keep a failure's stack readable.
option(INSPECTOR_OPTIMIZE_TESTS "Compile test code with the build type's optimisation too" OFF)
macro(inspector_test_code_flags)
  if(INSPECTOR_TESTS AND NOT INSPECTOR_FUZZ AND NOT INSPECTOR_OPTIMIZE_TESTS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O0 -g1)
  endif()
endmacro()

# inspector_unity(<target>)
# Test programs compile their files a few at a time in one unit, so the GoogleTest and Qt
# templates they share are instantiated once per batch instead of once per file.
option(INSPECTOR_UNITY_TESTS "Compile the test programs' files in batches" ON)
function(inspector_unity target)
  if(INSPECTOR_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  endif()
endfunction()

# inspector_precompile(<target> <headers>...)
function(inspector_precompile target)
  if(INSPECTOR_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# inspector_pch_host(<name> <headers> LINKS ...)
# A do-nothing program that only builds the precompiled headers other programs of the same
# kind reuse (same compile flags: both are executables linking the same libraries).
function(inspector_pch_host name)
  cmake_parse_arguments(H "" "" "HEADERS;LINKS" ${ARGN})
  if(INSPECTOR_PCH)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/cmake/PchHost.cpp)
    target_link_libraries(${name} PRIVATE ${H_LINKS})
    target_precompile_headers(${name} PRIVATE ${H_HEADERS})
  endif()
endfunction()

# inspector_reuse_pch(<target> <host>)
function(inspector_reuse_pch target host)
  if(INSPECTOR_PCH)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# inspector_add_layer(<target> <alias> [WHOLE] SOURCES ... [LINKS ...])
# One static library per layer, its headers found as <layer>/<Module>.h from the repository root.
# WHOLE: a program linking the layer gets every module of it, also those nothing refers to (a
# class that registers itself by being published is known to form files only when linked);
# <target> is then an interface over the archive <target>_archive, linked whole.
function(inspector_add_layer target alias)
  cmake_parse_arguments(L "WHOLE" "" "SOURCES;LINKS" ${ARGN})
  set(archive ${target})
  if(L_WHOLE)
    set(archive ${target}_archive)
    add_library(${target} INTERFACE)
    # The export writes the archive's name as given: the installed one is spelt out.
    target_link_libraries(${target} INTERFACE
      "$<BUILD_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,${archive}>>"
      "$<INSTALL_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,Inspector::${alias}Archive>>")
    install(TARGETS ${target} EXPORT InspectorTargets)
  endif()
  add_library(${archive} STATIC ${L_SOURCES})
  # Position-independent, so that a shared object (the preloaded attach library) can link
  # every layer; the layers linking Qt are so already through Qt's own interface.
  set_target_properties(${archive} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(Inspector::${alias} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${alias})
  if(L_WHOLE)
    set_target_properties(${archive} PROPERTIES EXPORT_NAME ${alias}Archive OUTPUT_NAME ${target})
  endif()
  target_include_directories(${archive} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include/inspector>)
  target_link_libraries(${archive} PUBLIC ${L_LINKS})
  if(L_LINKS MATCHES "Qt6::Widgets")
    inspector_precompile(${archive} ${INSPECTOR_QT_PCH})
  elseif(L_LINKS MATCHES "Qt6::Gui")
    inspector_precompile(${archive} ${INSPECTOR_QTGUI_PCH})
  endif()
  install(TARGETS ${archive} EXPORT InspectorTargets ARCHIVE DESTINATION lib)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # Public headers, family folders included; qt/ parts are private and stay behind.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header IN LISTS headers)
    if(NOT header MATCHES "(^|/)qt/")
      get_filename_component(sub ${header} DIRECTORY)
      install(FILES ${header} DESTINATION include/inspector/${rel}/${sub})
    endif()
  endforeach()
endfunction()

# inspector_add_test(<name> SOURCES ... LINKS ... [WIDGETS])
# Links the layer under test (never recompiles it); WIDGETS runs the test offscreen.
function(inspector_add_test name)
  cmake_parse_arguments(T "WIDGETS" "" "SOURCES;LINKS" ${ARGN})
  if(T_WIDGETS)
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/WidgetTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${T_LINKS} Qt6::Widgets Qt6::Test GTest::gtest)
    inspector_reuse_pch(${name} widget_tests_pch)
  else()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LINKS} GTest::gtest GTest::gtest_main)
    inspector_reuse_pch(${name} tests_pch)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  inspector_unity(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(T_WIDGETS)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# inspector_embed_form(<target> <Module>.dfm)
# Compiles a form file in as text: the module's .cpp includes "<Module>.dfm.h", which holds
# the file's text as <Module>FormText. Editing the form file reconfigures and rebuilds.
# The path is relative to the calling folder or absolute, so a test can embed a layer's form
# file without linking that layer.
function(inspector_embed_form target dfm)
  get_filename_component(module ${dfm} NAME_WE)
  get_filename_component(source ${dfm} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} FORM_TEXT)
  set(FORM_NAME ${module}FormText)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/FormText.h.in
    ${CMAKE_CURRENT_BINARY_DIR}/forms/${module}.dfm.h @ONLY)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/forms)
endfunction()
