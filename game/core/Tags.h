/*
 * Holds the tag names as compile-time constants, shared by the code that tests or searches for
 * tags. A misspelled constant name fails to compile, whereas a misspelled literal would simply
 * match nothing.
 */
#pragma once

#include <string_view>

// The scene tag strings. Every tag test and tag search of the game names its tag through this table.
class Tags {
  public:
    // The text on the right has to equal the tag stored in the scenes; changing it here alone
    // stops the matches.
    static constexpr std::string_view FloorBox = "FloorBox";
    static constexpr std::string_view FloorContainer = "FloorContainer";
    static constexpr std::string_view Door = "Door";
    static constexpr std::string_view Explosive = "Explosive";
    static constexpr std::string_view Wall = "Wall";
    static constexpr std::string_view Brick_1 = "Brick_1";
    static constexpr std::string_view Brick_8 = "Brick_8";
    static constexpr std::string_view Wall_unbreakable = "Wall_unbreakable";
    static constexpr std::string_view Floor = "Floor";
    static constexpr std::string_view Bomb = "Bomb";
    static constexpr std::string_view RunePlace = "RunePlace";
    static constexpr std::string_view Hats = "Hats";
    static constexpr std::string_view GoldBar = "GoldBar";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Bot = "Bot";
    // Separate from Bot, so code meant for all fighters must test Player, Bot and BOSS, as
    // LoseCollider does.
    static constexpr std::string_view BOSS = "BOSS";
    static constexpr std::string_view BowlBall = "BowlBall";
    static constexpr std::string_view BombSpawnerPlace = "BombSpawnerPlace";
    static constexpr std::string_view Platform_final = "Platform_final";
};
