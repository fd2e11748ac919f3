#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace overture {

/// Helpers for arrays, vectors and spans.
class ArrayUtil {
public:
    template <class Array>
    static bool Contains(const Array& array, const std::ranges::range_value_t<Array>& element) {
        return std::ranges::find(array, element) != std::end(array);
    }

    /// The default for an index outside the list.
    template <class Array, class Element = std::ranges::range_value_t<Array>>
    static Element TryGet(const Array& list, std::ptrdiff_t index,
                          std::type_identity_t<Element> default_ = {}) {
        return index >= 0 && index < std::ssize(list) ? list[index] : default_;
    }
};

}  // namespace overture
