#pragma once

#include <string_view>

#include "engine/host/Host.h"

namespace overture {

/// The gate that an iOS host binds through `OvertureBindGate`. While none is bound, calls do nothing and
/// answer null. Main thread only.
class OCGateProxy {
public:
    static void gateOnCallAsync(std::string_view callId, std::string_view clazzName, std::string_view method,
                                const HostText& arg);
    static HostText gateOnCall(std::string_view clazzName, std::string_view method, const HostText& arg);
};

}  // namespace overture
