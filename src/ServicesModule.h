#pragma once

namespace overture {

/// Adds the module "Overture", with the services' components and start-up hooks. A program calls this once,
/// after it has made its `Application` and before it starts that.
void AddServicesModule();

}  // namespace overture
