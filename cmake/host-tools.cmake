# The packager runs on the build machine, so it is built with the host
# compiler in a project of its own.
include(ExternalProject)
ExternalProject_Add(host_tools
    SOURCE_DIR "${CMAKE_SOURCE_DIR}/tools/mkinstaller"
    BINARY_DIR "${CMAKE_BINARY_DIR}/host-tools"
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${QX_BIN_DIR}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
set(QX_MKINSTALLER "${QX_BIN_DIR}/mkinstaller")
