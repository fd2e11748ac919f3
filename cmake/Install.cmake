# What `cmake --install` gives a game team: headers, library, both programs, and a package for find_package.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(packageFolder ${CMAKE_INSTALL_LIBDIR}/cmake/Overture)
set_target_properties(player pack PROPERTIES INSTALL_RPATH $ORIGIN/../${CMAKE_INSTALL_LIBDIR})

install(TARGETS overture player pack EXPORT Overture INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/overture)
install(DIRECTORY src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/overture
    FILES_MATCHING PATTERN *.h PATTERN *.java)
install(EXPORT Overture NAMESPACE Overture:: FILE OvertureTargets.cmake DESTINATION ${packageFolder})

write_basic_package_version_file(OvertureConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES
    cmake/OvertureConfig.cmake
    cmake/OvertureModule.cmake
    cmake/OverturePackage.cmake
    cmake/RequireClang.cmake
    ${PROJECT_BINARY_DIR}/OvertureConfigVersion.cmake
    DESTINATION ${packageFolder})
