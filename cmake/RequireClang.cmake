if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR
        "Overture needs Clang 19: g++ 12 destroys the temporaries of a co_await expression twice. "
        "Configure a new build folder with -DCMAKE_CXX_COMPILER=clang++-19.")
endif()
