#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace overture {

/// The rules by which a content server lets a build pass or sends it elsewhere: `[PLATFORM ]PATTERN:COMMAND`,
/// one a line. docs/configuration.md has the grammar.
class RemoteGateFile {
public:
    explicit RemoteGateFile(std::string_view rawString);

    /// The command of the first rule that matches the running platform and this version, or the empty text.
    /// Throws `FormatError` for a malformed rule, but only if the search gets that far.
    std::string GetCommand(std::string_view versionString) const;

    std::vector<std::string> lineList;
};

}  // namespace overture
