package com.vantrel.nativebrige;

import overture.Engine;

/** The Android host of the tests. PhoneHosts.cpp has its twin for iOS. */
public final class Gate {
    /** Loads the library as an application does. */
    public static void load(String path) {
        System.load(path);
    }

    public static String onSynCall(String proxy, String method, String arg) {
        switch (method) {
            case "Echo": return arg;
            case "Describe": return proxy + (arg == null ? " null" : " " + arg.length() + " 好🎉");
            case "Notify":
                sendFromAnotherThread("OnNotifySetEvent", proxy, "OnNotifySetArg", arg, "OnNotifySend", null);
                return null;
            default: throw new IllegalStateException("no " + method + " 😢");
        }
    }

    public static void onCall(String id, String proxy, String method, String arg) {
        switch (method) {
            case "Id":
                sendFromAnotherThread("OnCallReturnSetId", id, "OnCallReturnSetResult", id,
                                      "OnCallReturnInvokeResult", "");
                break;
            case "Deny":
                sendFromAnotherThread("OnCallReturnSetId", id, "OnCallReturnSetExceptionCode", "E7",
                                      "OnCallReturnSetExceptionMsg", arg, "OnCallReturnInvokeException", "");
                break;
            case "Repeat":
                sendFromAnotherThread("OnCallReturnSetId", id, "OnCallReturnInvokeResult", "");
                break;
            default:
                sendFromAnotherThread("OnCallReturnSetId", id, "OnCallReturnSetResult",
                                      onSynCall(proxy, method, arg), "OnCallReturnInvokeResult", "");
        }
    }

    /** Waits for that thread, so that sequences do not interleave. */
    private static void sendFromAnotherThread(String... methodsAndTexts) {
        Thread sender = new Thread(() -> {
            for (int i = 0; i < methodsAndTexts.length; i += 2) {
                Engine.sendMessage("AndroidBridgeReceiver", methodsAndTexts[i], methodsAndTexts[i + 1]);
            }
        });
        sender.start();
        try {
            sender.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }
}
