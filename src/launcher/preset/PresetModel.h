#pragma once

#include <cstdint>

namespace overture {

/// Marks a class whose public static properties the developer preset page shows, if they carry a
/// `DashboardGuiAttribute`. The class is listed in a module and describes `.Base<PresetModel>()`.
///
/// For a property P it may describe these public static methods without parameters:
///   P_GetOptionList     the list to choose from; an `Options` property must have it
///   P_GetDefault        the value at which the row is not tinted
///   P_DeleteLocalCache  forgets the stored value
class PresetModel {
protected:
    PresetModel() = default;
};

struct DashboardGuiType {
    static constexpr std::int32_t Options = 1;
    static constexpr std::int32_t Label = 2;
    /// Gets no row.
    static constexpr std::int32_t Button = 3;
    /// For a property of type bool.
    static constexpr std::int32_t Checkbox = 4;
};

struct DashboardGuiAttribute {
    /// One of `DashboardGuiType`.
    std::int32_t guiType;
};

}  // namespace overture
