# How the code is built: plain, or instrumented for the sanitizers (QV_SANITIZE: AddressSanitizer
# and UndefinedBehaviorSanitizer, every check on, the first report ends the program) or for
# fuzzing (QV_FUZZ, clang only: the same and libFuzzer's coverage), or for ThreadSanitizer
# (QV_TSAN: data races and lock-order inversions; it cannot be combined with the others).

if(QV_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QV_FUZZ needs clang (CXX=clang++); scripts/test.sh --fuzz sets it")
endif()

if(QV_SANITIZE OR QV_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # GCC warns of values "maybe used uninitialized" inside the standard library (<regex>) once
    # the sanitizers change its code; the plain build keeps that warning an error.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-error=maybe-uninitialized)
    endif()
endif()
if(QV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(QV_TSAN)
    if(QV_SANITIZE OR QV_FUZZ)
        message(FATAL_ERROR "QV_TSAN cannot be combined with QV_SANITIZE or QV_FUZZ")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# A shared library names every library it needs: an undefined symbol fails its link, not a load.
# Clang leaves the sanitizers' runtimes to the program, so its instrumented libraries cannot.
if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (QV_SANITIZE OR QV_FUZZ OR QV_TSAN)))
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--no-undefined")
endif()
