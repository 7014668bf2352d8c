// Deriving a parameter-file table from another one: keys dropped, defaults
// changed, the order of the rest kept.
#include <algorithm>
#include <stdexcept>

#include "ParameterKeyTable.h"

namespace {

// Looks up the key by exact, case-sensitive section and key spelling and returns it for editing. A
// miss throws std::logic_error naming both, so a misspelt edit stops the derived table from being
// built instead of changing nothing.
ParameterKey& KeyToChange(ParameterFileLayout& layout, const std::string& section, const std::string& key) {
    for (ParameterKey& entry : layout.keys) {
        if (entry.section == section && entry.key == key) return entry;
    }
    throw std::logic_error("no key " + key + " in [" + section + "]");
}

// Only the variant alternative Key may be changed. get_if yields null for any other, for example
// an int32_t default aimed at a RealKey, and that throws. The key's field and limits are left as
// they were.
template <class Key, class Value>
void SetFallback(ParameterKey& entry, Value fallback) {
    Key* key = std::get_if<Key>(&entry.value);
    if (!key) throw std::logic_error("key " + entry.key + " has another type");
    key->fallback = fallback;
}

}  // namespace

// One pass drops every key of `section` whose name is in `names`. A name that matches no key is
// ignored, unlike in SetParameterDefault. erase_if keeps the survivors in their relative order, so
// files written from scratch keep the table's order.
void RemoveParameterKeys(ParameterFileLayout& layout, const std::string& section,
                         const std::vector<std::string>& names) {
    std::erase_if(layout.keys, [&](const ParameterKey& entry) {
        return entry.section == section && std::find(names.begin(), names.end(), entry.key) != names.end();
    });
}

// The argument's C++ type picks the overload, and with it the alternative the key must hold: 5
// needs an IntegerKey, 5.0 a RealKey.
void SetParameterDefault(ParameterFileLayout& layout, const std::string& section, const std::string& key,
                         int32_t fallback) {
    SetFallback<IntegerKey>(KeyToChange(layout, section, key), fallback);
}

void SetParameterDefault(ParameterFileLayout& layout, const std::string& section, const std::string& key,
                         double fallback) {
    SetFallback<RealKey>(KeyToChange(layout, section, key), fallback);
}

void SetParameterDefault(ParameterFileLayout& layout, const std::string& section, const std::string& key,
                         const std::string& fallback) {
    SetFallback<TextKey>(KeyToChange(layout, section, key), fallback);
}
