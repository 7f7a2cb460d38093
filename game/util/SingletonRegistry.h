// SingletonRegistry<T>: the one registered instance of a singleton component
// type T, and the lookup and creation steps that Singleton, SingletonScene,
// SingletonPro, SingletonScenePro and SingletonInternal share. Not for direct
// use by game code.
//
// The instance is held as a Ref, so once its object is destroyed (or queued
// for destruction) it counts as absent and the next object of the type
// registers.
//
// An early lookup is tolerated: Instance may find and register an object of
// the scene whose own creation step has not run yet (a builder still making
// the scene). When that step runs, finding itself already registered counts
// as its own registration, not as a rival.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace QOVA {

/// The unqualified name of a type, "TimedHandler" for QOVA::TimedHandler.
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class SingletonRegistry {
public:
    /// The registered instance, or null.
    static T* Registered() {
        T* t = instance_.get();
        return t && !t->gameObject().destroyQueued() ? t : nullptr;
    }

    /// The registered instance; else the first T in the loaded scenes; else a new
    /// object named after T carrying a new T.
    static T& Instance() {
        if (T* t = Registered()) return *t;
        if (T* found = engine::World::FindObjectOfType<T>()) {
            instance_ = found;
            return *found;
        }
        engine::GameObject& go = engine::GameObject::Create({.name = SingletonTypeName(typeid(T))});
        T& made = go.AddComponent<T>();
        // Its creation step has run and registered it, unless a builder defers that step.
        if (!Registered()) instance_ = &made;
        return *Registered();
    }

    /// Creation step of the persistent singletons: a rival already registered makes
    /// `self` destroy its own object; otherwise `self` registers and survives scene
    /// loads. Returns whether `self` is the registered instance.
    static bool RegisterOrLeave(T& self) {
        T* rival = Registered();
        if (rival && rival != &self) {
            engine::World::Destroy(self.gameObject());
            return false;
        }
        instance_ = &self;
        engine::SceneManager::DontDestroyOnLoad(self.gameObject());
        return true;
    }

    /// Creation step of the scene singletons: `self` registers when nothing is
    /// registered, and otherwise stays alive unregistered.
    static bool RegisterIfFree(T& self) {
        T* rival = Registered();
        if (rival && rival != &self) return false;
        instance_ = &self;
        return true;
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace QOVA
