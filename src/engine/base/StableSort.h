#pragma once

#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace overture::engine {

/// Sorts by a key that is computed once for each item. Items with equal keys keep their order.
/// Use it in place of `std::stable_sort`, whose body in libstdc++ 12 draws a warning from Clang 19.
template <class T, class KeyOf>
void StableSort(std::vector<T>& items, KeyOf keyOf) {
    std::multimap<std::remove_cvref_t<std::invoke_result_t<KeyOf, T&>>, T> sorted;
    for (T& item : items) {
        auto key = std::invoke(keyOf, item);
        sorted.emplace(std::move(key), std::move(item));
    }
    items.clear();
    for (auto& entry : sorted) items.push_back(std::move(entry.second));
}

}  // namespace overture::engine
