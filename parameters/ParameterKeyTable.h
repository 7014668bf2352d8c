#pragma once
// One table describes a parameter file: every key once, with its section,
// exact spelling, type, default, the limits its number must keep and the
// field it fills. The reader and the writer both walk it in order, so the
// order of the table is the order of the keys in a file written from
// scratch; the reader and the windows refuse a number outside its limits.
// Each console edition has its own table.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ParameterModel.h"
#include "ValueLimits.h"

template <class T>
using ParameterField = std::function<T&(TParameters&, TDigitizeSettings&)>;

struct IntegerKey {
    int32_t fallback;
    ParameterField<int32_t> field;
    ValueLimits limits = {};
};

struct RealKey {
    double fallback;
    ParameterField<double> field;
    ValueLimits limits = {};
};

struct TextKey {
    std::string fallback;
    ParameterField<std::string> field;
};

struct ParameterKey {
    std::string section;
    std::string key;
    std::variant<IntegerKey, RealKey, TextKey> value;
};

struct ParameterFileLayout {
    std::string fileName;        // in the program directory
    std::string legacyFileName;  // taken over from the current directory; "" for none
    // Shown when the file is missing, after which nothing is read and the
    // console closes; "" reads every default instead.
    std::string missingFileMessage;
    std::vector<ParameterKey> keys;
};

inline const std::string kParameterSection = "Parameter";
std::string AxisSection(int axis);  // "Axis_0" .. "Axis_3"

// The current console: "Tavrel_Parameters.ini", 232 keys.
const ParameterFileLayout& CurrentParameterFileLayout();

// The key of `section` spelled exactly `key`, or nullptr.
inline const ParameterKey* FindParameterKey(const ParameterFileLayout& layout, const std::string& section,
                                            const std::string& key) {
    for (const ParameterKey& k : layout.keys) {
        if (k.section == section && k.key == key) return &k;
    }
    return nullptr;
}

// Field locators for building tables.
template <class T>
ParameterField<T> GeneralField(T Tgeneral::*member) {
    return [member](TParameters& p, TDigitizeSettings&) -> T& { return p.GeneralParams.*member; };
}

template <class T>
ParameterField<T> AxisField(int axis, T Taxis_par::*member) {
    return [axis, member](TParameters& p, TDigitizeSettings&) -> T& { return p.Axis[axis].*member; };
}

inline ParameterField<double> DigitizeField(double TDigitizeSettings::*member) {
    return [member](TParameters&, TDigitizeSettings& d) -> double& { return d.*member; };
}

// Appends keys to a table, one line per key.
class ParameterTableBuilder {
public:
    explicit ParameterTableBuilder(std::vector<ParameterKey>& keys) : keys_(keys) {}

    void Integer(const std::string& section, const std::string& key, int32_t fallback,
                 ParameterField<int32_t> field, ValueLimits limits = {}) {
        keys_.push_back({section, key, IntegerKey{fallback, std::move(field), limits}});
    }
    void Real(const std::string& section, const std::string& key, double fallback,
              ParameterField<double> field, ValueLimits limits = {}) {
        keys_.push_back({section, key, RealKey{fallback, std::move(field), limits}});
    }
    void Text(const std::string& section, const std::string& key, const std::string& fallback,
              ParameterField<std::string> field) {
        keys_.push_back({section, key, TextKey{fallback, std::move(field)}});
    }

private:
    std::vector<ParameterKey>& keys_;
};

// ---- deriving one edition's table from another's ----
// Drops the keys of `section` named in `names`; the others keep their order.
void RemoveParameterKeys(ParameterFileLayout& layout, const std::string& section,
                         const std::vector<std::string>& names);
// Gives the key another default; raises std::logic_error for a key the table
// lacks or a value of the wrong type, so that a typo cannot pass unseen.
void SetParameterDefault(ParameterFileLayout& layout, const std::string& section, const std::string& key,
                         int32_t fallback);
void SetParameterDefault(ParameterFileLayout& layout, const std::string& section, const std::string& key,
                         double fallback);
void SetParameterDefault(ParameterFileLayout& layout, const std::string& section, const std::string& key,
                         const std::string& fallback);
