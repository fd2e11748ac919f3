#pragma once

#include <map>
#include <string>

#include "core/StuffObject.h"

namespace overture::test {

/// A manager of the test program.
struct Registry : StuffObject<Registry> {};

/// The event with which the test program asks each witness module what it sees, by the module's name.
struct Census {
    struct Sighting {
        Ref<Component> programsManager, librarysManager, witnessesManager;
        int witnessesHeard = 0;
    };
    std::map<std::string, Sighting>* sightings;
};

}  // namespace overture::test
