# Cross-builds the Windows program on Debian with MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix).
# Everything is linked statically, so velqor.exe imports system DLLs only and ships alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELQOR_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix flavour has std::thread and std::mutex, which GoogleTest uses.
set(CMAKE_C_COMPILER ${VELQOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELQOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELQOR_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELQOR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc_s, libstdc++ or winpthread DLL beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine in a prefix of the build tree's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run --prefix ${CMAKE_BINARY_DIR}/wine
                                --again-if-silent)
