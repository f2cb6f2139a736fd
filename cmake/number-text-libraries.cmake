# velqor_number_text: fast_float and fmt, which read and write calc's doubles, header-only from
# Debian's packages (libfast-float-dev, libfmt-dev). fmt is compiled into the one source that
# uses it (calc/double_text.cpp defines FMT_HEADER_ONLY), so no toolchain links a library of its
# own and every build - the native one, MinGW-w64's and emscripten's - gives the same digits.
#
# The headers are in /usr/include, which a cross build must not search: it holds the host's C
# library and the rest. The build tree gets a folder with a link to each library's own header
# folder, and every build includes that folder alone.
set(velqor_number_text_dir ${CMAKE_BINARY_DIR}/number-text-include)
foreach(header IN ITEMS fast_float/fast_float.h fmt/format.h)
    get_filename_component(library ${header} DIRECTORY)
    find_path(VELQOR_${library}_INCLUDE_DIR NAMES ${header}
              PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VELQOR_${library}_INCLUDE_DIR)
        message(FATAL_ERROR "The ${library} headers are missing: scripts/setup run installs them")
    endif()
    file(MAKE_DIRECTORY ${velqor_number_text_dir})
    file(CREATE_LINK ${VELQOR_${library}_INCLUDE_DIR}/${library} ${velqor_number_text_dir}/${library}
         SYMBOLIC)
endforeach()

add_library(velqor_number_text INTERFACE)
target_include_directories(velqor_number_text SYSTEM INTERFACE ${velqor_number_text_dir})
