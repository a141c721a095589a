# Precompiled headers: the Qt (and, in tests, GoogleTest) headers nearly every file includes are
# parsed once per target instead of once per file, which takes a large part off a clean build.
# The logic libraries get Qt Core headers only, so they still cannot lean on a widget header.
set(vendrola_logic_pch <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QMap> <QSet> <QString> <QStringList> <QVariant> <functional> <memory> <optional> <vector>)
set(vendrola_ui_pch ${vendrola_logic_pch} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox>
    <QDialog> <QGridLayout> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
# <QTest> stays out: its macros carry each test folder's own path, which would make a shared header
# invalid for every test but the first.
set(vendrola_test_pch ${vendrola_ui_pch} <gtest/gtest.h>)
set(vendrola_test_options -O1)  # tests need no more, and they build faster

# vendrola_shared_pch(<target> <kind> <headers...>)
# The first target of a kind precompiles the headers and the others reuse its file: a precompiled
# header takes about 200 MB, so one per target filled several gigabytes of a build folder.
function(vendrola_shared_pch target kind)
  if(NOT VENDROLA_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY vendrola_pch_owner_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY vendrola_pch_owner_${kind} ${target})
  endif()
endfunction()

# vendrola_library(<name> DEPS <targets...>)
# Builds the static library vendrola_<name> from the .cpp files of the current folder (the logic) and,
# when the folder has a ui/ subfolder, vendrola_<name>_ui from those (the windows). The logic library
# never links QtWidgets, so logic code cannot include a widget header by accident.
function(vendrola_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB logic_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(vendrola_${name} STATIC ${logic_sources})
  vendrola_shared_pch(vendrola_${name} logic ${vendrola_logic_pch})
  target_include_directories(vendrola_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vendrola_${name} PUBLIC ${ARG_DEPS})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
    if(ui_sources)
      add_library(vendrola_${name}_ui STATIC ${ui_sources})
      target_link_libraries(vendrola_${name}_ui PUBLIC vendrola_${name} Qt6::Widgets ${ARG_UI_DEPS})
      vendrola_shared_pch(vendrola_${name}_ui ui ${vendrola_ui_pch})
    endif()
  endif()
endfunction()

# vendrola_test(<name> LIBS <targets...>)
# One test program per subsystem from the .cpp files of the current test folder; every case runs with
# its own temporary root folder (see tests/support).
function(vendrola_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE vendrola_test_support ${ARG_LIBS})
  add_dependencies(test_${name} vendrola-cli)  # tests of the command-line contracts run it
  target_compile_options(test_${name} PRIVATE ${vendrola_test_options})
  vendrola_shared_pch(test_${name} test ${vendrola_test_pch})
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
