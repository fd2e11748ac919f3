#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace overture {

/// Where the game's content comes from. Stored as its number.
enum class ResModeType : std::int32_t {
    AssetDatabase = 0,                      ///< The editor's loose files.
    Embeded = 1,                            ///< What ships inside the application.
    Remote = 2,                             ///< That, brought up to date from the content server.
    AssetDatabaseWithSimulateDownload = 3,  ///< The editor's loose files, after a pretended download.
};

inline void Describe(TypeBuilder<ResModeType>& type) {
    type.Enumerator("AssetDatabase", ResModeType::AssetDatabase)
        .Enumerator("Embeded", ResModeType::Embeded)
        .Enumerator("Remote", ResModeType::Remote)
        .Enumerator("AssetDatabaseWithSimulateDownload", ResModeType::AssetDatabaseWithSimulateDownload);
}

}  // namespace overture
