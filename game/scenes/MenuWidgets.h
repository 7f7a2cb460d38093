// MenuWidgets: the pieces every panel of the main menu is made of — a panel
// with its title and BACK in a header that flashes in, its content and a
// footer that rises in; buttons bound to the menu controller; popups over a
// dimmed screen. The main menu's areas build their panels with them.
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SceneLayout;
class VX_MainMenuHandler;

class MenuWidgets {
public:
    struct Panel {
        engine::GameObject* root = nullptr;
        engine::Transform* header = nullptr;
        engine::Transform* content = nullptr;
        engine::Transform* footer = nullptr;
    };

    /// A full-screen panel `name`, hidden, whose header shows `title` (none when empty);
    /// it opens and closes through an AnimationManager.
    static Panel MakePanel(const SceneLayout& l, engine::Transform& parent, const char* name,
                           std::string_view title);
    /// A button placed by the layout `place` (its name when null); with `clickSound` it
    /// clicks as it is pressed (for handlers that play no sound of their own).
    static engine::Button& MakeButton(const SceneLayout& l, engine::Transform& parent,
                                      const char* name, const char* place, std::string_view label,
                                      std::function<void()> onClick, bool clickSound);
    /// A hidden popup `name` over a dimmed screen: a card with a title and a message.
    /// Its buttons go on its child "Card".
    static engine::GameObject& MakePopup(const SceneLayout& l, engine::Transform& parent,
                                         const char* name, std::string_view title,
                                         std::string_view message);
    /// Calls `op` of the menu controller while it lives.
    static std::function<void()> Call(VX_MainMenuHandler* menu, void (VX_MainMenuHandler::*op)());
};

}  // namespace game
