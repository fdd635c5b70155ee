# `cmake --install build --prefix DIR`: the programs, the libraries and the program's icon go
# into one folder, DIR/lib/sumvale, where they find each other as they do in build/bin (by
# their own folder and the run path $ORIGIN); DIR/bin/QvSumvale is a link to the main program.
set(QV_INSTALL_DIR lib/sumvale)
set(QV_INSTALLED_TARGETS
    QvPlatformCore QvPlatformShell QvPlatformRegistry QvPlatformUi QvPlatformShellExt
    QvMD5 QvCRC32 QvFileSystem QvRegistry QvRuntime QvWizard QvInterface QvSystemTray
    QvSumvaleContext QvShellHost QvCleanup QvSpawn QvSumvale)
foreach(target ${QV_INSTALLED_TARGETS})
    if(NOT TARGET ${target})
        continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
        install(TARGETS ${target}
            RUNTIME DESTINATION ${QV_INSTALL_DIR}
            LIBRARY DESTINATION ${QV_INSTALL_DIR})
    endif()
endforeach()
install(FILES ${QV_PROGRAM_ICON} DESTINATION ${QV_INSTALL_DIR})
if(TARGET QvSumvale)
    install(CODE "
        set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
        file(MAKE_DIRECTORY \"\${bin}\")
        file(CREATE_LINK ../${QV_INSTALL_DIR}/QvSumvale \"\${bin}/QvSumvale\" SYMBOLIC)
    ")
endif()
