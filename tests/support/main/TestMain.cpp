// The main function of a test program, built into each so that it knows the program's time limit.

#include "support/TestRunner.h"

int main(int argc, char** argv) {
    return overture::test::RunTestProgram(argc, argv, std::chrono::seconds(OVERTURE_TEST_TIMEOUT));
}
