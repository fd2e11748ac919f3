# cmake -DSHADERS=file;... -DOUTPUT=file -P ShipShaders.cmake
#
# Writes the source file that holds the shaders' texts, so that the library needs no files beside it.

set(entries "")
foreach(shader IN LISTS SHADERS)
    get_filename_component(name ${shader} NAME_WE)
    file(READ ${shader} text)
    string(APPEND entries "        {\"Overture/${name}\", R\"shader(${text})shader\"},\n")
endforeach()

file(WRITE ${OUTPUT} "#include \"engine/gfx/ShippedShaders.h\"

std::span<const overture::engine::ShippedShader> overture::engine::ShippedShaders() {
    static constexpr ShippedShader kShaders[] = {
${entries}    };
    return kShaders;
}
")
