add_executable(bare_window BareWindow.cpp)
target_link_libraries(bare_window PRIVATE PkgConfig::EngineLibraries fmt::fmt)
target_link_options(bare_window PRIVATE LINKER:--no-as-needed)
add_dependencies(${target} bare_window player sample)
