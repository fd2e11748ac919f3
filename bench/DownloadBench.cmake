target_sources(${target} PRIVATE DownloadFloor.cpp)
# The floor speaks to libcurl and OpenSSL directly.
target_link_libraries(${target} PRIVATE PkgConfig::EngineLibraries)
