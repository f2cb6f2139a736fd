# Builds calc/ and form/ for the browser with Debian's emscripten; the test programs run under
# node. Debian ships emscripten's system libraries built, in every variant, in a read-only
# cache that emcc uses as it is (FROZEN_CACHE), so no build compiles them again and none
# needs a writable cache, as root or not.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

find_program(VELQOR_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELQOR_NODE})

# emcc's JavaScript optimiser runs under node and needs Debian's acorn (node-acorn), which is in
# /usr/share/nodejs: Debian's node looks there by itself, a node from elsewhere does not.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
