#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/packages/PlayMode.h"

namespace overture {

/// A file is built in if the file system has it below the streaming folder. Main thread only, as a package
/// asks it.
///
/// The streaming folder ships with the application, so each package's folder in it is looked into once, when
/// it is first asked about: a name that it did not hold then is none of its files now. Where it did, the file
/// system is asked again, since it alone says what stands there.
class GameQueryServices : public engine::BuiltInQuery {
public:
    bool Query(const std::string& packageName, const std::string& fileName,
               const std::string& fileCRC) const override;

private:
    /// The names in each package's folder, by package; none for a folder that cannot be looked into, whose
    /// files are then looked for one at a time.
    mutable std::map<std::string, std::optional<std::set<std::string>>, std::less<>> names_;
};

}  // namespace overture
