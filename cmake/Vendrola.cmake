# Precompiled headers: the Qt (and, in tests, GoogleTest) headers nearly every file includes are
# parsed once per target instead of once per file, which takes a large part off a clean build.
# The logic libraries get Qt Core headers only, so they still cannot lean on a widget header.
set(vendrola_logic_pch <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QMap> <QSet> <QString> <QStringList> <QVariant> <functional> <memory> <optional> <vector>)
set(vendrola_ui_pch ${vendrola_logic_pch} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox>
    <QDialog> <QGridLayout> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(vendrola_test_pch ${vendrola_ui_pch} <QTest> <gtest/gtest.h>)

# vendrola_library(<name> DEPS <targets...>)
# Builds the static library vendrola_<name> from the .cpp files of the current folder (the logic) and,
# when the folder has a ui/ subfolder, vendrola_<name>_ui from those (the windows). The logic library
# never links QtWidgets, so logic code cannot include a widget header by accident.
function(vendrola_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB logic_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(vendrola_${name} STATIC ${logic_sources})
  if(VENDROLA_PCH)
    target_precompile_headers(vendrola_${name} PRIVATE ${vendrola_logic_pch})
  endif()
  target_include_directories(vendrola_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vendrola_${name} PUBLIC ${ARG_DEPS})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
    if(ui_sources)
      add_library(vendrola_${name}_ui STATIC ${ui_sources})
      target_link_libraries(vendrola_${name}_ui PUBLIC vendrola_${name} Qt6::Widgets ${ARG_UI_DEPS})
      if(VENDROLA_PCH)
        target_precompile_headers(vendrola_${name}_ui PRIVATE ${vendrola_ui_pch})
      endif()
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
  target_compile_definitions(test_${name} PRIVATE VENDROLA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_compile_options(test_${name} PRIVATE -O1)  # tests need no more, and they build faster
  if(VENDROLA_PCH)
    target_precompile_headers(test_${name} PRIVATE ${vendrola_test_pch})
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
