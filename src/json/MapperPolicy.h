#pragma once

namespace overture {

/// All that the two mappers do differently.
struct MapperPolicy {
    /// Reads unsigned 32-bit and 64-bit integers and enumerations, a text from an integer or an object, and
    /// a flag from a text. Without it these stay empty, but a text from an object is an error.
    bool convertsFreely;
    /// Takes dictionaries that are keyed by integers, beside those keyed by texts.
    bool takesIntegerKeys;
    /// Lets null stand as a whole JSON text.
    bool writesBareNull;
};

}  // namespace overture
