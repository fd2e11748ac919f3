#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"

namespace overture {

/// One row of the launcher's table, for code that edits or exports it.
struct LoadingPageTranslateRow {
    static void Describe(TypeBuilder<LoadingPageTranslateRow>& type) {
        using Row = LoadingPageTranslateRow;
        type.Field("key", &Row::key)
            .Field("cn", &Row::cn)
            .Field("en", &Row::en)
            .Field("jp", &Row::jp)
            .Field("tw", &Row::tw);
    }

    std::string key, cn, en, jp, tw;
};

}  // namespace overture
