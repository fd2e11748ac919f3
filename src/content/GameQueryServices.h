#pragma once

#include <string>

#include "core/StreamingAssetsDefine.h"
#include "engine/packages/PlayMode.h"
#include "engine/system/System.h"

namespace overture {

/// A file is built in if the file system has it below the streaming folder.
class GameQueryServices : public engine::BuiltInQuery {
public:
    bool Query(const std::string& packageName, const std::string& fileName,
               const std::string& /*fileCRC*/) const override {
        return engine::IsFile(engine::System::StreamingFolder() / StreamingAssetsDefine::RootFolderName /
                              packageName / fileName);
    }
};

}  // namespace overture
