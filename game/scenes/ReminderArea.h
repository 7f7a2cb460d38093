// ReminderArea: the launch's reminder objects, made before the first scene as
// the start scene would make them, and kept across scene loads: the reminder
// scheduler with its controller (texts and hours from assets/rewards.json), and
// the notice canvas whose banner shows a reminder that has fallen due.
// GameHost makes them when the launch starts.
#pragma once

namespace game {

class GameData;

class ReminderArea {
public:
    static void Create(const GameData& data);
};

}  // namespace game
