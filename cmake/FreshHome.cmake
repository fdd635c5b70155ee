# Run by CTest before a test program: gives it an empty home with its data and config folders,
# so nothing a test leaves behind reaches the next run. cmake -DHOME_DIR=<folder> -P FreshHome.cmake
file(REMOVE_RECURSE "${HOME_DIR}")
file(MAKE_DIRECTORY "${HOME_DIR}/data" "${HOME_DIR}/config")
