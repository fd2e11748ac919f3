# Rules that run `pack`. Each makes the file that its comment names when some target depends on that file.
# All paths are absolute. docs/packages.md says where the files go.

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

# overture_package(FOLDER CONTENT folder VERSION text KEY file [DEPENDS file...])
#
# FOLDER/MainPackage.version, with its manifest and bundles. The rule owns FOLDER and empties it first.
# DEPENDS lists the files of the content.
function(overture_package folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "CONTENT;VERSION;KEY" "DEPENDS")
    add_custom_command(OUTPUT ${folder}/MainPackage.version
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
        COMMAND Overture::pack build
            --content ${arg_CONTENT} --version ${arg_VERSION} --key ${arg_KEY} --out ${folder}
        DEPENDS ${arg_KEY} ${arg_DEPENDS} Overture::overture
        VERBATIM)
endfunction()
