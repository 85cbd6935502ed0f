// SeededRandom: the battle engine's name for the realm's seeded random source.
#pragma once

#include "realm/rules/SeededRandom.h"

namespace Realm::Battle {

using Rules::SeededRandom;

} // namespace Realm::Battle
