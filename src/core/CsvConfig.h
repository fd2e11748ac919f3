#pragma once

#include "engine/scene/Component.h"

namespace overture {

/// Marks a node as configured from a table. It does nothing itself.
class CsvConfig final : public Component {};

}  // namespace overture
