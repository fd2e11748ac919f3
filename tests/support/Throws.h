#pragma once

#include <string>

#include <gmock/gmock.h>

#include "engine/base/Error.h"

namespace overture::test {

/// Matches a function that throws an E whose message contains the text:
/// `EXPECT_THAT([] { Parse<int>("x"); }, Fails<FormatError>("x"));`
template <class E = Error>
auto Fails(const std::string& text = "") {
    return ::testing::ThrowsMessage<E>(::testing::HasSubstr(text));
}

}  // namespace overture::test
