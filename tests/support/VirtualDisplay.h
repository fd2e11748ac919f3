#pragma once

#include "support/Process.h"

namespace overture::test {

/// An X server of the test's own, on which this process and those that it starts open their windows.
class VirtualDisplay {
public:
    VirtualDisplay();

private:
    Process server_;
};

}  // namespace overture::test
