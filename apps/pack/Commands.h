#pragma once

#include <string>
#include <vector>

#include "engine/packages/PackageBuilder.h"

// Each command says on standard output what it has made, and throws an `Error` when it cannot.

namespace overture::pack {

/// Refuses to replace a private key: every installed copy of a game depends on the one it was built with.
void GenerateKeys(const Path& folder);

/// Refuses content with a scene, template or settings file that does not parse, as the player would.
void Build(engine::BuildRequest request, const Path& keyFile);

/// The module takes the file's name unless `name` gives it another.
void WriteCodeImage(const Path& sharedObject, std::string name, const Path& out);

/// An image for each module, and their index. A module is one of Overture's own, by name, or a NAME.so.
void WriteMetadataImages(const std::vector<std::string>& modules, const Path& folder);

}  // namespace overture::pack
