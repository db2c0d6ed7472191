#pragma once

namespace velmora {

class Db;
struct SessionContext;

// What runs after every login, in one transaction: pending schema upgrades,
// the old minute-mark repair, the fun-event card right for the user logging
// in, the component place column, input masks back to hundredths, key
// counters resynchronised; then the working defaults are loaded into the
// session. session.CurrentUserID must hold the logged-in user.
void runStartupRepairs(Db& db, SessionContext& session);

} // namespace velmora
