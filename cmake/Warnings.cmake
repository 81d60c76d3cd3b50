# Compiler warnings shared by every target of the project.
option(NT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (on in CI)" OFF)

function(nt_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wcast-align -Woverloaded-virtual)
    if(NT_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# nt_add_library(name SOURCES ... DEPS ...): a static library with the project's warnings.
function(nt_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
    nt_set_warnings(${name})
endfunction()

# nt_add_test(name SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(nt_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
    nt_set_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${ARG_LABELS}"
                                    ENVIRONMENT "NT_RESOURCE_DIR=${NT_RESOURCE_DIR}")
endfunction()
