#pragma once

// Two real hosts that behave alike. Any proxy has these methods:
//
//   Echo      answers the argument
//   Describe  answers the proxy's name, the argument's length in 16-bit units and "好🎉"
//   Notify    sends the argument as a notification named after the proxy
//   Id        (asynchronous only) answers the call's id
//   Deny      (asynchronous only) fails with the code "E7" and the argument as its message
//   Repeat    (asynchronous only) completes without sending a result
//
// Every message is sent from another thread.

namespace overture::test {

/// Starts a Java machine, whose class `Gate` loads the library. It throws for any other method.
void StartAndroidHost();
/// Binds two C functions.
void StartIosHost();

}  // namespace overture::test
