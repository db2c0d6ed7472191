#pragma once

namespace velmora {
class Db;
class Prompter;
struct SessionContext;

// What every task window works with: the one connection, the session held by
// the main window, and the prompter that asks the operator.
struct WindowContext {
    Db& db;
    SessionContext& session;
    Prompter& prompter;
};

} // namespace velmora
