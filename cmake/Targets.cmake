# Compiler warnings shared by every target of the project.
option(NT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (on in CI)" OFF)

function(nt_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wcast-align -Woverloaded-virtual)
    if(NT_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Headers are included by their path from the project root ("model/Board.h"), but no target
# sees the whole root. Each target gets a folder of its own in the build tree holding links to
# just the paths it owns; it sees those, its consumers see them through its PUBLIC interface,
# and an include that reaches past the declared dependencies finds no file: a compile error.
# nt_expose_headers(target SCOPE path...) with paths relative to the project root.
function(nt_expose_headers target scope)
    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    file(REMOVE_RECURSE "${root}")  # removes the links, never what they point to
    foreach(path IN LISTS ARGN)
        if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${path}")
            message(FATAL_ERROR "${target} exposes ${path}, which does not exist")
        endif()
        get_filename_component(parent "${root}/${path}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${root}/${path}" SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} "${root}")
endfunction()

# nt_add_library(name SOURCES ... [HEADERS path...] [PUBLIC_DEPS ...] [DEPS ...]): a static
# library with the project's warnings. HEADERS defaults to the folder it is declared in.
function(nt_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS;PUBLIC_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    if(NOT ARG_HEADERS)
        file(RELATIVE_PATH ARG_HEADERS "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    nt_expose_headers(${name} PUBLIC ${ARG_HEADERS})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
    nt_set_warnings(${name})
endfunction()

# nt_add_headers(name [HEADERS path...] [DEPS ...]): a header-only library.
function(nt_add_headers name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
    add_library(${name} INTERFACE)
    if(NOT ARG_HEADERS)
        file(RELATIVE_PATH ARG_HEADERS "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    nt_expose_headers(${name} INTERFACE ${ARG_HEADERS})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
endfunction()

# nt_add_executable(name SOURCES ... [DEPS ...]): a program that sees its own folder.
function(nt_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    nt_expose_headers(${name} PRIVATE ${folder})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    nt_set_warnings(${name})
endfunction()

# nt_add_test(name SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(nt_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} nt_test_headers GTest::gtest GTest::gtest_main)
    nt_set_warnings(${name})
    if(NT_TEST_COMPILE_OPTIONS)
        target_compile_options(${name} PRIVATE ${NT_TEST_COMPILE_OPTIONS})
    endif()
    if(NT_TEST_PRECOMPILED_HEADERS)
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <filesystem> <functional> <map>
                                  <memory> <optional> <string> <vector>)
    endif()
    # The ThreadSanitizer build keeps only the tests of code that starts threads (label
    # "threads"); other builds skip what runs in another build (see NT_ONLY_SDL_TESTS).
    set(skip ${NT_SKIP_TESTS})
    if(NT_SANITIZE_THREAD)
        if("threads" IN_LIST ARG_LABELS)
            set(skip OFF)
        else()
            set(skip ON)
        endif()
    endif()
    if(skip)
        # These run in another build: built only when named, not run.
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        return()
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS "${ARG_LABELS}"
                                    ENVIRONMENT "NT_RESOURCE_DIR=${NT_RESOURCE_DIR}")
endfunction()
