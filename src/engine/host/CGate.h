#pragma once

// What an iOS host links against. This header is C, and all texts in it are UTF-8.

#ifdef __cplusplus
extern "C" {
#endif

/// The gate's two entry points. The game calls them on its main thread. `arg` may be null, and no text
/// outlives the call. An answer is null or comes from `malloc`; the game frees it.
typedef void (*OvertureGateOnCallAsync)(const char* callId, const char* clazzName, const char* method,
                                        const char* arg);
typedef char* (*OvertureGateOnCall)(const char* clazzName, const char* method, const char* arg);

/// Call this before the game starts. Unless both are given, no gate is bound.
void OvertureBindGate(OvertureGateOnCallAsync onCallAsync, OvertureGateOnCall onCall);

/// Has a method called on the node of that name, at the start of the next frame. Any thread.
/// The texts are copied, and `text` may be null.
void OvertureSendMessage(const char* node, const char* method, const char* text);

#ifdef __cplusplus
}
#endif
