#pragma once

#include "engine/packages/PackageStore.h"
#include "engine/packages/PlayMode.h"
#include "engine/system/System.h"

namespace overture::engine {

/// Reads the editor's loose files, at the addresses that they would have in a real build.
class SimulatedStore final : public PackageStore {
public:
    static Path ContentFolder() { return System::GameFolder() / "content"; }

    SimulatedStore(const std::string& package, const SimulationMode& mode) {
        PutInForce(std::make_shared<Manifest>(Manifest::ParseTrusted(ReadTextFile(mode.manifest))));
        RequirePackage(*InForce(), package);
    }

    Bytes Read(const Manifest::Entry& file) override { return ReadFile(ContentFolder() / file.path); }
};

}  // namespace overture::engine
