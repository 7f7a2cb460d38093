// AsyncOperation: the progress of an asynchronous scene load. The load takes a
// few frames; `progress` climbs to 0.9 while loading and reaches 1 with
// `isDone` once the scene is active. Clearing allowSceneActivation holds the
// load at 0.9.
#pragma once

namespace engine {

struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

}  // namespace engine
