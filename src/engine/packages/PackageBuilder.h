#pragma once

#include <string>

#include "engine/base/Files.h"
#include "engine/packages/BundleWriter.h"
#include "engine/packages/Manifest.h"

// A content folder becomes bundles by one rule: each file at its top is a bundle, and the files directly
// within any other folder are one. Names that begin with a dot are left out.

namespace overture::engine {

struct BuildRequest {
    std::string package;
    std::string version;
    Path content;
    Path out;
    std::string privateKey;
    BundleDisguise disguise;
};

/// Writes the bundles, then the signed manifest, and last the version file, so that a folder which is being
/// served never announces what it does not have. Files of earlier versions stay.
/// Throws `IoError` or `FormatError`.
Manifest BuildPackage(const BuildRequest& request);

/// Parses each scene, template and settings file of a content folder as the player would read it, and throws
/// the player's `FormatError` for the first that does not parse, naming it with its path in the content.
/// Knows the asset formats that have been registered so far. Throws `IoError` as a build does.
void CheckContent(const Path& content);

/// For the editor: lists the game folder's content/ as a build would, but packs nothing. Gives the path of
/// the manifest, for `SimulationMode`. Throws as a build does.
Path SimulateBuild(const std::string& package);

}  // namespace overture::engine
