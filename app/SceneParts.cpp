/*
 * Builds the pictures and buttons of the scene, with MakeButton starting from AddPicture and
 * changing what a button needs differently.
 */
#include "app/SceneParts.h"

#include "view/ClickSound.h"

namespace nt {

Image& AddPicture(SceneObject& object, const std::string& path, Color tint) {
    auto& image = object.AddComponent<Image>();
    image.sprite = object.GetScene().Textures().Load(path);
    image.color = tint;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

SceneObject& MakeButton(SceneObject& parent, const std::string& name, const std::string& picture,
                        const AudioClip& click) {
    SceneObject& object = parent.CreateChild(name);
    auto& image = AddPicture(object, picture, Theme.Glyph);
    // AddPicture lets the pointer through, so this turns it back on for the button's image to take
    // the press.
    image.raycastTarget = true;
    object.AddComponent<Button>();
    object.AddComponent<ClickSound>().sound = click;
    return object;
}

}  // namespace nt
