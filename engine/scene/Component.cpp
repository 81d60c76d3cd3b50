/*
 * Reaches the scene's log and routines through the owning object, so these calls need the
 * component to be attached first.
 */
#include "engine/scene/Component.h"

#include <string>

#include "base/Log.h"
#include "engine/scene/Scene.h"

namespace nt {

Scene& Component::GetScene() const {
    return _object->GetScene();
}

bool Component::Wired(const void* collaborator, std::string_view field,
                      std::string_view without) const {
    if (collaborator != nullptr)
        return true;
    std::string line = GetObject().Name();
    line.append(": no ").append(field).append(" is set, so ").append(without);
    GetScene().Log().Error(line);
    return false;
}

RoutineHandle Component::StartRoutine(RoutineStep step) {
    // Passing this as the owner lets Scene::Forget stop the routine before the component is freed.
    return GetScene().Routines().Start(std::move(step), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetScene().Routines().Stop(handle);
}

}  // namespace nt
