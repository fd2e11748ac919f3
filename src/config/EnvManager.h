#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/StuffObject.h"
#include "json/JsonData.h"

namespace overture {

/// Says which of the manifest's server environments is in force, and reads its settings.
/// The manifest's failures reach the caller.
class EnvManager : public StuffObject<EnvManager> {
public:
    /// The names in "env.list", empty ones included. Read once: after a failure there are none.
    const std::vector<std::string>& EnvList();
    bool IsEnvValid(std::string_view env);

    /// "env.default", listed or not, or else the first listed name.
    std::string OriginEnvDefault();
    /// The stored choice if it is listed, else the default.
    std::string OriginEnv();
    /// Stores the choice for later runs too. Throws `ArgumentError` for a name that is not listed.
    void SetOriginEnv(std::string_view env);
    /// Forgets the stored choice.
    void DeleteLocalCache();

    /// The environment in force: `overrideEnv`, or else the origin one.
    std::string FinalEnv();

    /// The manifest's object for the environment in force, or null.
    JsonRef LocalConfig();
    /// Members of that object. Both throw when no environment is in force or it has no object.
    std::string GetConfigOfEnv(std::string_view key, std::string_view defaultValue = "");
    JsonRef GetConfigObjectOfEnv(std::string_view key);

    /// Where the remote gate has sent this run; empty for nowhere. It is never stored.
    std::string overrideEnv;

private:
    JsonRef RequiredConfig();

    std::optional<std::vector<std::string>> envList_;
};

}  // namespace overture
