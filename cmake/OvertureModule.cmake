# overture_add_module(TARGET [NAME name] [FOLDER folder] SOURCES file...)
#
# Builds a code module, FOLDER/NAME.so, that the engine can load by name or from bytes.
# NAME defaults to TARGET, and FOLDER to `modules` in the current build folder.
function(overture_add_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;FOLDER" "SOURCES")
    if(NOT arg_NAME)
        set(arg_NAME ${target})
    endif()
    if(NOT arg_FOLDER)
        set(arg_FOLDER ${CMAKE_CURRENT_BINARY_DIR}/modules)
    endif()
    add_library(${target} MODULE ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE Overture::overture)
    # A unit of its own for each file: the first stack through a unit reads that unit's debug information,
    # and one unit for the whole module would make that the debug information of every file.
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${arg_NAME} LIBRARY_OUTPUT_DIRECTORY ${arg_FOLDER} UNITY_BUILD OFF)
endfunction()
