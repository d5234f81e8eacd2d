#pragma once

// A fighter's side. NoTeam bots treat every other fighter as an enemy; the player is always PlayerTeam.
enum class BotsTeam { NoTeam = 0, PlayerTeam = 1, Enemies = 2 };
