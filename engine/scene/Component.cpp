/*
 * Forwards routine calls to the scene's runner, naming this component as owner so that its
 * destruction can stop them.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace nt {

Scene& Component::GetScene() const {
    return _object->GetScene();
}

RoutineHandle Component::StartRoutine(RoutineStep step) {
    return GetScene().Routines().Start(std::move(step), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetScene().Routines().Stop(handle);
}

}  // namespace nt
