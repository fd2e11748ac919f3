#pragma once

namespace overture::engine {

/// Adds the module "Overture.Engine", with the engine's components, and registers its asset formats.
void AddEngineModule();

}  // namespace overture::engine
