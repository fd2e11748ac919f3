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
