# Shared build helpers of the deliverables.

set(QV_VERSION_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/Version.h.in)
set(QV_FRESH_HOME_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/FreshHome.cmake)

# qv_version_header(TARGET NAME name NAMESPACE ns TITLE "..." MAJOR a MINOR b REVISION c
#                   [HOMEPAGE url] [COMPANY name])
# Generates <NAME>Version.h for one deliverable: its title, maker, version and addresses.
function(qv_version_header target)
    cmake_parse_arguments(V "" "NAME;NAMESPACE;TITLE;MAJOR;MINOR;REVISION;HOMEPAGE;COMPANY" "" ${ARGN})
    if(NOT V_HOMEPAGE)
        set(V_HOMEPAGE ${QV_HOMEPAGE})
    endif()
    if(NOT V_COMPANY)
        set(V_COMPANY "Quorvane")
    endif()
    set(QV_V_NAMESPACE ${V_NAMESPACE})
    set(QV_V_TITLE ${V_TITLE})
    set(QV_V_COMPANY ${V_COMPANY})
    set(QV_V_MAJOR ${V_MAJOR})
    set(QV_V_MINOR ${V_MINOR})
    set(QV_V_REVISION ${V_REVISION})
    set(QV_V_HOMEPAGE ${V_HOMEPAGE})
    set(QV_V_SUPPORT ${QV_SUPPORT_EMAIL})
    set(QV_V_DOWNLOAD ${QV_DOWNLOAD_ADDRESS})
    # Beside the folder's other build output, so it is included by its path from the root too
    # ("filesystem/QvFileSystemVersion.h").
    configure_file(${QV_VERSION_TEMPLATE} ${CMAKE_CURRENT_BINARY_DIR}/${V_NAME}Version.h @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${V_NAME}Version.h)
endfunction()

# Runs the test program `target` as the CTest test `name` with a fresh home of its own, offscreen,
# with any further VAR=value settings given after the labels.
function(qv_register_test_run name target labels)
    set(home ${CMAKE_BINARY_DIR}/testhome/${name})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env
        HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
        QT_QPA_PLATFORM=offscreen QV_BIN_DIR=${QV_BIN_DIR} ${ARGN}
        $<TARGET_FILE:${target}>)
    add_test(NAME ${name}.home
        COMMAND ${CMAKE_COMMAND} -DHOME_DIR=${home} -P ${QV_FRESH_HOME_SCRIPT})
    set_tests_properties(${name}.home PROPERTIES FIXTURES_SETUP ${name}.home)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED ${name}.home)
    if(labels)
        set_tests_properties(${name} ${name}.home PROPERTIES LABELS "${labels}")
    endif()
endfunction()

# qv_add_test_variant(name variant VAR=value...)
# Runs the test program `name` once more, as the test name.variant, with the settings given.
function(qv_add_test_variant name variant)
    qv_register_test_run(${name}.${variant} ${name} "" ${ARGN})
endfunction()

# qv_add_test(name [QT] SOURCES ... LIBS ... [LABELS ...])
# A program named in QV_TSAN_TESTS gets the label "tsan" too.
# One GoogleTest program per library folder, with the shared test support (QvTesting); QT gives
# it a QApplication (offscreen under CTest) and the recorders of QvTestingUi.
# Every test gets per-user folders of its own, emptied before each run, so nothing touches the
# real home folder.
function(qv_add_test name)
    cmake_parse_arguments(T "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    if(T_QT)
        target_link_libraries(${name} PRIVATE QvTestingQtMain QvTestingUi)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main QvTesting)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(name IN_LIST QV_TSAN_TESTS)
        list(APPEND T_LABELS tsan)
    endif()
    qv_register_test_run(${name} ${name} "${T_LABELS}")
endfunction()
