# `cmake --install build --prefix DIR`: the programs, the libraries and the program's icon go
# into one folder, DIR/lib/sumvale, where they find each other as they do in build/bin (by
# their own folder and the run path $ORIGIN); DIR/bin/QvSumvale is a link to the main program.
# Every shared library and program of the tree is installed, except those of the benchmarks, the
# fuzz targets and the tests, so a library added later needs no rule of its own.
set(QV_INSTALL_DIR lib/sumvale)

function(qv_install_folder dir)
    get_filename_component(name ${dir} NAME)
    if(dir STREQUAL "${PROJECT_SOURCE_DIR}/bench" OR dir STREQUAL "${PROJECT_SOURCE_DIR}/fuzz"
       OR name STREQUAL "tests")
        return()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            install(TARGETS ${target}
                RUNTIME DESTINATION ${QV_INSTALL_DIR}
                LIBRARY DESTINATION ${QV_INSTALL_DIR})
        endif()
    endforeach()
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder ${folders})
        qv_install_folder(${folder})
    endforeach()
endfunction()

qv_install_folder(${PROJECT_SOURCE_DIR})
install(FILES ${QV_PROGRAM_ICON} DESTINATION ${QV_INSTALL_DIR})
if(TARGET QvSumvale)
    install(CODE "
        set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
        file(MAKE_DIRECTORY \"\${bin}\")
        file(CREATE_LINK ../${QV_INSTALL_DIR}/QvSumvale \"\${bin}/QvSumvale\" SYMBOLIC)
    ")
endif()
