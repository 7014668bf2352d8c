#pragma once
// The item `caption` of the main menu's `menu`, for tests that click it; a
// missing item fails the test and leaves an item that does nothing.
#include <gtest/gtest.h>

#include <string>

#include "ControlUnit.h"

inline TMenuItem& MainMenuItem(TControl_Unit& c, const std::string& menu, const std::string& caption) {
    const auto find = [](TMenuItem& in, const std::string& wanted) -> TMenuItem* {
        for (int i = 0; i < in.Count(); ++i) {
            if (in.Item(i).Caption() == wanted) return &in.Item(i);
        }
        return nullptr;
    };
    TMenuItem* top = find(c.MainMenu1, menu);
    TMenuItem* item = top ? find(*top, caption) : nullptr;
    if (!item) {
        ADD_FAILURE() << "no item " << menu << " / " << caption;
        static TMenuItem none;
        return none;
    }
    return *item;
}
