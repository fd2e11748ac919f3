# How every target of this project is compiled and linked.

include(${CMAKE_CURRENT_LIST_DIR}/RequireClang.cmake)

set(OVERTURE_SANITIZERS "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Programs export their symbols, so that a per-type static which a program and a module both
# instantiate exists once.
set(CMAKE_ENABLE_EXPORTS ON)

add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

# Call stacks are part of the product, so every build carries what it takes to walk and name them. A call
# that became a jump would take its caller off the stack.
set(OVERTURE_STACK_OPTIONS -g -gdwarf-aranges -fno-omit-frame-pointer -fno-optimize-sibling-calls)
add_compile_options(${OVERTURE_STACK_OPTIONS} -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# An inline function is compiled into each library and program that calls it, and each calls its own copy, so
# none is exported: the library's table of names shrinks to less than half, and with it what the loader looks
# through and pages in at a start. Static variables, those in inline functions included, are still exported,
# so that each exists once.
add_compile_options(-fvisibility-inlines-hidden)
add_link_options(-fuse-ld=lld-19)

if(OVERTURE_SANITIZERS)
    add_compile_options(-fsanitize=${OVERTURE_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${OVERTURE_SANITIZERS})
endif()
if(OVERTURE_SANITIZERS MATCHES "address")
    add_compile_options(-fsanitize=fuzzer-no-link -D_GLIBCXX_ASSERTIONS)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_package(PkgConfig REQUIRED)
