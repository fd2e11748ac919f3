find_package(nlohmann_json REQUIRED)
find_package(simdjson REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(Boost REQUIRED)
target_sources(${target} PRIVATE HeapPeak.cpp JsonSimdjson.cpp JsonRapidjson.cpp JsonBoostJson.cpp)
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json simdjson::simdjson)
# Each peer library in a file of its own, so that their headers never meet.
set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
# Debian's RapidJSON assigns to a constant member in a template that nothing instantiates, which this compiler
# refuses while it reads the template; it reads them only where they are used in this file.
set_source_files_properties(JsonRapidjson.cpp PROPERTIES COMPILE_OPTIONS
                            "-fdelayed-template-parsing;-Wno-delayed-template-parsing-in-cxx20")
# simdjson's on-demand front end is compiled into this file for the processor that the compiler targets, which
# with our portable flags is its scalar kernel. Its documentation advises compiling it for the processor that
# runs it, and a benchmark runs where it is built.
set_source_files_properties(JsonSimdjson.cpp PROPERTIES COMPILE_OPTIONS "-march=native")
