#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/OrderedMap.h"

namespace overture {

/// Helpers for anything shaped like `std::map`. Where order matters, it is the dictionary's own.
class DictionaryUtil {
public:
    template <class Map>
    static typename Map::mapped_type TryGet(const Map& dic, const typename Map::key_type& key,
                                            typename Map::mapped_type default_ = {}) {
        const auto found = dic.find(key);
        return found == dic.end() ? default_ : found->second;
    }

    /// The factory runs only for a missing key, and nothing is stored if it throws.
    template <class Map>
    static auto& GetOrCreate(Map& dic, const typename Map::key_type& key, auto createDelegate) {
        if (const auto found = dic.find(key); found != dic.end()) return found->second;
        return dic.try_emplace(key, createDelegate()).first->second;
    }

    /// The inner dictionary under the key. It may be held directly or by a shared pointer, and is made when
    /// the key is missing or holds null.
    template <class Map>
    static auto& GetOrCreateDic(Map& dic, const typename Map::key_type& key) {
        return Filled(dic[key]);
    }
    /// The same for an inner list.
    template <class Map>
    static auto& GetOrCreateList(Map& dic, const typename Map::key_type& key) {
        return Filled(dic[key]);
    }

    template <class Map>
    static std::vector<typename Map::mapped_type> GetValueList(const Map& dic) {
        std::vector<typename Map::mapped_type> values;
        values.reserve(dic.size());
        for (const auto& entry : dic) values.push_back(entry.second);
        return values;
    }

    /// The keys of `a` that `b` has too, each mapped to true.
    template <class Map>
    static OrderedMap<typename Map::key_type, bool> GetCommon(const Map& a, const auto& b) {
        OrderedMap<typename Map::key_type, bool> common;
        for (const auto& entry : a) {
            if (b.contains(entry.first)) common[entry.first] = true;
        }
        return common;
    }

    /// Removes the first entry with that value, if there is one.
    template <class Map>
    static void RemoveByValue(Map& dic, const typename Map::mapped_type& value) {
        const auto found = std::ranges::find(dic, value, &Map::value_type::second);
        if (found != dic.end()) dic.erase(found);
    }

    /// Replaces the values of the keys that `dic` already has.
    template <class Map>
    static void AddAllPaire(Map& dic, const Map& additionDic) {
        for (const auto& [key, value] : additionDic) dic[key] = value;
    }

private:
    static auto& Filled(auto& held) { return held; }
    template <class Held>
    static Held& Filled(std::shared_ptr<Held>& holder) {
        if (!holder) holder = std::make_shared<Held>();
        return *holder;
    }
};

}  // namespace overture
