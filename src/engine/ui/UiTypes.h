#pragma once

namespace overture::engine {

class Module;

/// Makes fonts loadable.
void RegisterUiFormats();
/// Lists the components that asset files may name.
void ListUiTypes(Module& module);

}  // namespace overture::engine
