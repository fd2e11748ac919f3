#pragma once

#include <string>

#include "core/StuffObject.h"

namespace overture {

/// The maintenance switch of the remote configuration: off and without a message until a handshake has
/// passed.
class RemoteMaintain : public StuffObject<RemoteMaintain> {
public:
    bool IsMaintain() const;
    std::string MaintainMsg() const;
};

}  // namespace overture
