# find_package(Overture) gives the targets Overture::overture, Overture::player and Overture::pack, and the
# functions of OvertureModule.cmake and OverturePackage.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/RequireClang.cmake)

include(CMakeFindDependencyMacro)
find_dependency(fmt)
find_dependency(glm)

include(${CMAKE_CURRENT_LIST_DIR}/OvertureTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OvertureModule.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OverturePackage.cmake)
