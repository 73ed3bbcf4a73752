#pragma once

#include "engine/core/object.h"

namespace tamwick {

// A manager that is made on first use and lives to the end of the run:  class ItemMgr : public Singleton<ItemMgr>.
// Managers that need frame hooks or sequences are a SceneSingleton instead.
template <class T>
class Singleton : public Object {
public:
    // Never destroyed, so that no manager can find another one gone while the process ends.
    static T& instance() {
        if (!s_Instance) s_Instance = new T;
        return *s_Instance;
    }
    static bool isInstanceExist() { return s_Instance != nullptr; }

private:
    static inline T* s_Instance = nullptr;
};

}  // namespace tamwick
