package overture;

/** The Java side of the engine. An Android host compiles this in and then loads the library "overture". */
public final class Engine {
    private Engine() {}

    /**
     * Has a method called on the node of that name, at the start of the game's next frame.
     * Any thread; the messages of one thread arrive in order. The text may be null.
     */
    public static native void sendMessage(String node, String method, String text);
}
