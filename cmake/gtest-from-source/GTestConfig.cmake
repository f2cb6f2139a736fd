# Lets find_package(GTest) succeed in a cross build, where GoogleTest is built from Debian's
# sources by the top-level CMakeLists.txt rather than found as an installed library.
if(NOT TARGET GTest::gtest OR NOT TARGET GTest::gtest_main)
    set(GTest_FOUND FALSE)
    set(GTest_NOT_FOUND_MESSAGE "GoogleTest must be added from source before find_package(GTest)")
    return()
endif()
set(GTest_FOUND TRUE)
