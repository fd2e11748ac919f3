#pragma once

namespace overture::engine {

class Module;

/// Makes shaders, materials and meshes loadable.
void RegisterGraphicsFormats();
/// Lists the components that asset files may name.
void ListGraphicsTypes(Module& module);

}  // namespace overture::engine
