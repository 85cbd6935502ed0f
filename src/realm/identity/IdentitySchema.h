// IdentitySchema: the identity service's tables (users, authorization codes, refresh token families).
#pragma once

#include "realm/storage/Migration.h"

#include <vector>

namespace Realm::Identity {

std::vector<Storage::Migration> IdentityMigrations();

} // namespace Realm::Identity
