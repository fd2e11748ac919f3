/*
 * Joins the C interface of an iOS host to the engine, in both directions. Binding wraps the two
 * function pointers in a `Host` and installs it for iOS, so the game's calls go out through them.
 * Messages from the host go the other way: their texts become owned strings before they are
 * queued.
 */
#include "engine/host/CGate.h"

#include <cstdlib>

#include "engine/base/ScopeExit.h"
#include "engine/base/Strings.h"
#include "engine/host/HostMessage.h"

namespace overture::engine {
namespace {

HostText FromC(const char* text) {
    return text ? HostText(ValidUtf8(text)) : std::nullopt;
}

const char* ToC(const HostText& text) {
    return text ? text->c_str() : nullptr;
}

class CHost final : public Host {
public:
    CHost(OvertureGateOnCallAsync onCallAsync, OvertureGateOnCall onCall)
        : onCallAsync_(onCallAsync), onCall_(onCall) {}

    HostText Call(std::string_view proxy, std::string_view method, const HostText& argument) override {
        // A view need not end in a zero, so each is copied into a string that lives until the call
        // returns.
        char* answer = onCall_(std::string(proxy).c_str(), std::string(method).c_str(), ToC(argument));
        // Runs after `FromC` has copied the answer, and also if that copy throws.
        const ScopeExit release([answer] { std::free(answer); });
        return FromC(answer);
    }

    void CallAsync(std::string_view callId, std::string_view proxy, std::string_view method,
                   const HostText& argument) override {
        onCallAsync_(std::string(callId).c_str(), std::string(proxy).c_str(), std::string(method).c_str(),
                     ToC(argument));
    }

private:
    OvertureGateOnCallAsync onCallAsync_;
    OvertureGateOnCall onCall_;
};

}  // namespace
}  // namespace overture::engine

using namespace overture::engine;

void OvertureBindGate(OvertureGateOnCallAsync onCallAsync, OvertureGateOnCall onCall) {
    // With either pointer null, this also removes a host that was bound before.
    Host::Install(Platform::Ios,
                  onCallAsync && onCall ? std::make_shared<CHost>(onCallAsync, onCall) : nullptr);
}

void OvertureSendMessage(const char* node, const char* method, const char* text) {
    SendHostMessage(FromC(node).value_or(""), FromC(method).value_or(""), FromC(text));
}
