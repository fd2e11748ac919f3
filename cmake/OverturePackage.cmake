# Rules that run `pack`. Each makes the file that its comment names when some target depends on that file.
# All paths are absolute. docs/packages.md says where the files go.

# Run as a script, `cmake -DFOLDER=... -DLISTING=... -P OverturePackage.cmake` writes the path, size and time of
# each file in FOLDER to LISTING, and leaves LISTING as it was when that is what it holds already.
if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
    list(SORT files)
    set(listing "")
    foreach(file IN LISTS files)
        file(SIZE ${FOLDER}/${file} size)
        file(TIMESTAMP ${FOLDER}/${file} time "%Y-%m-%dT%H:%M:%S.%f" UTC)
        string(APPEND listing "${file} ${size} ${time}\n")
    endforeach()
    set(before "")
    if(EXISTS ${LISTING})
        file(READ ${LISTING} before)
    endif()
    if(NOT listing STREQUAL before)
        file(WRITE ${LISTING} "${listing}")
    endif()
    return()
endif()

# overture_package_keys(FOLDER)
#
# FOLDER/package-key.pem and FOLDER/package-key.pub. Keys that are there already stay.
function(overture_package_keys folder)
    add_custom_command(OUTPUT ${folder}/package-key.pem ${folder}/package-key.pub
        COMMAND test -f ${folder}/package-key.pem || $<TARGET_FILE:Overture::pack> keygen --out ${folder}
        VERBATIM)
endfunction()

# overture_code_image(FILE MODULE_TARGET)
#
# FILE, the hot-code image of a module from overture_add_module.
function(overture_code_image file module)
    add_custom_command(OUTPUT ${file}
        COMMAND Overture::pack image --module $<TARGET_FILE:${module}> --out ${file}
        DEPENDS ${module} Overture::overture
        VERBATIM)
endfunction()

# overture_metadata_images(FOLDER MODULE...)
#
# FOLDER/index.json, and beside it an image of each module: Overture, Overture.Engine or a module's target.
function(overture_metadata_images folder)
    set(modules)
    set(targets)
    foreach(module IN LISTS ARGN)
        if(TARGET ${module})
            list(APPEND targets ${module})
            set(module $<TARGET_FILE:${module}>)
        endif()
        list(APPEND modules ${module})
    endforeach()
    add_custom_command(OUTPUT ${folder}/index.json
        COMMAND Overture::pack metadata --module ${modules} --out ${folder}
        DEPENDS ${targets} Overture::overture
        VERBATIM)
endfunction()

# overture_package(FOLDER CONTENT folder [CODE module_target] VERSION text KEY file [DEPENDS file...])
#
# FOLDER/MainPackage.version, with its manifest and bundles: the files of the content folder and, with CODE, the
# image of a module from overture_add_module beside them as a.bytes, which the rule gathers in
# CMAKE_CURRENT_BINARY_DIR/content-VERSION. The rule owns FOLDER and empties it first. It packs again when a file
# of the content is added, changed or removed; where another rule makes the content, DEPENDS names its output.
function(overture_package folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "CONTENT;CODE;VERSION;KEY" "DEPENDS")
    # Removing a file changes no file that a rule could depend on, but it does change the listing. The listing is
    # made anew at each build, and left alone when nothing in the content has changed.
    string(MD5 id ${folder})
    set(listing ${CMAKE_CURRENT_BINARY_DIR}/overture-package-${id}.files)
    add_custom_target(overture-package-${id}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${arg_CONTENT} -DLISTING=${listing} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        BYPRODUCTS ${listing}
        DEPENDS ${arg_DEPENDS}
        VERBATIM)

    set(content ${arg_CONTENT})
    set(gather)
    if(arg_CODE)
        set(content ${CMAKE_CURRENT_BINARY_DIR}/content-${arg_VERSION})
        set(gather
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${content}
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${arg_CONTENT} ${content}
            COMMAND Overture::pack image --module $<TARGET_FILE:${arg_CODE}> --out ${content}/a.bytes)
    endif()
    add_custom_command(OUTPUT ${folder}/MainPackage.version
        ${gather}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
        COMMAND Overture::pack build --content ${content} --version ${arg_VERSION} --key ${arg_KEY} --out ${folder}
        DEPENDS ${arg_KEY} ${listing} overture-package-${id} ${arg_CODE} ${arg_DEPENDS} Overture::overture
        VERBATIM)
endfunction()
