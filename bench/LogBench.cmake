find_package(spdlog REQUIRED)
target_link_libraries(${target} PRIVATE spdlog::spdlog_header_only)
