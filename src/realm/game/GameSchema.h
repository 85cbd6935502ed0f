// GameSchema: the game server's tables (accounts, heroes, teams, packages, expeditions, PVE sessions, client settings).
#pragma once

#include "realm/storage/Migration.h"

#include <vector>

namespace Realm::Game {

std::vector<Storage::Migration> GameMigrations();

} // namespace Realm::Game
