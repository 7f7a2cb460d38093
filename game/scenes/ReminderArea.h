// ReminderArea: the launch's reminder objects, made before the first scene as
// the start scene would make them, and kept across scene loads: the reminder
// scheduler with its controller (texts and hours from assets/rewards.json).
// GameHost makes them when the launch starts.
#pragma once

namespace game {

class GameData;

class ReminderArea {
public:
    static void Create(const GameData& data);
};

}  // namespace game
