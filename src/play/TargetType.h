#pragma once
// What the player collects to open a level's goal.
enum class TargetType { Star = 0, Ball = 1 };
